import { launch } from "../tests/e2e/harness.mjs";
const app = await launch();
const r = await app.evaluate(`const text = JSON.stringify(window.tessalineTest.start.initial.workspace);
  const times = [];
  for (let i = 0; i < 20; i++) { const t = performance.now(); await window.webkit.messageHandlers.tessaline.postMessage({command: "store_write", args: {name: "workspace", text}}); times.push(Math.round(performance.now() - t)); }
  return {len: text.length, times};`);
console.log(JSON.stringify(r));
await app.close();
