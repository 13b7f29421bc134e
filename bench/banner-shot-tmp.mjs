import { mkdir, writeFile, rename } from "node:fs/promises";
import path from "node:path";
import { launch, makeHome, storeFile } from "../tests/e2e/harness.mjs";
import { click, pressKeys, screenshot } from "../tests/e2e/mainWindow.mjs";
import { openFile } from "../tests/e2e/userInput.mjs";
await mkdir("build/screenshots", { recursive: true });
for (const [lang, width] of [["en", 1280], ["en", 860]]) {
  const home = await makeHome();
  const setup = await launch({ home });
  const settings = await setup.execute("return window.tessalineTest.start.initial.settings;");
  await setup.close();
  await writeFile(storeFile(home, "settings"), JSON.stringify({ ...settings, language: lang }));
  const app = await launch({ home });
  await app.setWindowRect({ width, height: 700 });
  const file = path.join(home.home, "flow.mmd");
  await writeFile(file, "flowchart LR\n  A --> B\n");
  await openFile(app, file, "flowchart LR");
  await click(app, ".editor-pane .monaco-editor .view-lines");
  await pressKeys(app, ["Control", "End"], "  B --> C");
  await new Promise((r) => setTimeout(r, 800));
  await writeFile(file + ".x", "flowchart LR\n  X --> Y\n"); await rename(file + ".x", file);
  await app.waitFor("return !!document.querySelector('.disk-change')");
  await new Promise((r) => setTimeout(r, 800));
  await writeFile(`build/screenshots/disk-change-${lang}-${width}.png`, await screenshot(app));
  await app.close();
  await home.remove();
}
