import { launch } from "../tests/e2e/harness.mjs";
for (let i = 0; i < 4; i++) {
  const app = await launch();
  await app.waitFor(`return !!document.querySelector(".editor-pane .monaco-editor .view-lines")`, {intervalMs: 10});
  for (let k = 0; k < 3; k++) {
  const info = await app.execute(`const el = document.querySelector(".editor-pane .monaco-editor .view-lines");
    const r = el.getBoundingClientRect(); const x = r.left + r.width/2, y = r.top + r.height/2;
    const hit = document.elementFromPoint(x, y);
    return { t: performance.now()|0, rect: [r.left, r.top, r.width, r.height], hit: hit ? hit.outerHTML.slice(0, 200) : null, inside: el.contains(hit) };`);
  console.log(JSON.stringify(info));
  }
  await app.close();
}
