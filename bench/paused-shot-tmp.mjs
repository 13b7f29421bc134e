import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { launch, makeHome, storeFile } from "../tests/e2e/harness.mjs";
import { screenshot } from "../tests/e2e/mainWindow.mjs";
await mkdir("build/screenshots", { recursive: true });
for (const [lang, width] of [["en", 1280], ["de", 900], ["ar", 1280]]) {
  const home = await makeHome();
  const setup = await launch({ home });
  const settings = await setup.execute("return window.tessalineTest.start.initial.settings;");
  await setup.close();
  await writeFile(storeFile(home, "settings"), JSON.stringify({ ...settings, language: lang }));
  await mkdir(path.join(home.env.XDG_STATE_HOME, "tessaline"), { recursive: true });
  await writeFile(path.join(home.env.XDG_STATE_HOME, "tessaline", "start.json"), '{"settledAfterMs":null,"endedAfterMs":null}');
  const app = await launch({ home });
  await app.setWindowRect({ width, height: 760 });
  await app.waitFor("return !!document.querySelector('.render-paused button')");
  await new Promise((r) => setTimeout(r, 1500));
  const png = await screenshot(app);
  await writeFile(`build/screenshots/paused-start-${lang}-${width}.png`, png);
  await app.close();
  await home.remove();
}
