// A start that never shows its first picture (frozen, crashed, killed) cannot do the same to the next one:
// that start waits with live rendering paused and a "Render now" button, and the one after is normal again.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { launch, makeHome, storeFile } from "./harness.mjs";
import { click, SHOWN_PICTURE } from "./mainWindow.mjs";
import { slowPlantUml } from "./diagramSources.mjs";

const startRecord = async (home) => {
  try {
    return JSON.parse(await readFile(path.join(home.env.XDG_STATE_HOME, "tessaline", "start.json"), "utf8"));
  } catch {
    return null;
  }
};

async function waitForRecord(home, done, what) {
  const deadline = Date.now() + 15000;
  for (;;) {
    const record = await startRecord(home);
    if (record !== null && done(record)) return record;
    if (Date.now() > deadline) assert.fail(`the start record never showed ${what}: ${JSON.stringify(record)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const paused = (app) => app.execute("return !!document.querySelector('.preview-pane .render-paused');");
const pictureShown = (app) => app.execute(`${SHOWN_PICTURE} return shownPicture() !== null;`);

test("a start killed before its first picture makes the next one wait for Render now; closing early does not", async () => {
  const home = await makeHome();
  const launched = [];
  const start = async () => {
    const app = await launch({ home });
    launched.push(app);
    return app;
  };
  try {
    // The active document takes PlantUML seconds to draw: its first picture is far off at start. The
    // onboarding was passed (it would count as the start's first screen).
    const setup = await start();
    const { workspace, settings } = await setup.execute("return window.tessalineTest.start.initial;");
    await setup.close();
    const active = workspace.documents.find((d) => d.id === workspace.activeDocumentId);
    Object.assign(active, { language: "plantuml", name: "Classes.puml", source: slowPlantUml("stuck start") });
    await writeFile(storeFile(home, "workspace"), JSON.stringify(workspace));
    await writeFile(storeFile(home, "settings"), JSON.stringify({ ...settings, hasCompletedLLMSetup: true }));

    // Closed by the user before its picture came: the next start renders as usual.
    const closedEarly = await start();
    await waitForRecord(home, (record) => record.settledAfterMs === null, "a page that began");
    await closedEarly.close();
    assert.equal(typeof (await startRecord(home)).endedAfterMs, "number");

    // Killed before its picture came (as a user kills a frozen window).
    const killed = await start();
    assert.equal(await paused(killed), false);
    await waitForRecord(home, (record) => record.settledAfterMs === null && record.endedAfterMs === null, "a page that began");
    process.kill(await killed.pid(), "SIGKILL");
    assert.ok(await killed.waitForExit(10000));
    await killed.close();

    const waiting = await start();
    {
      await waiting.waitFor("return !!document.querySelector('.preview-pane .render-paused button');");
      // The document is there to be fixed.
      await waiting.waitFor(`return document.querySelector(".editor-pane .view-lines")?.textContent.includes("@startuml");`);
      const shown = await waiting.execute(`return {
        text: document.querySelector(".render-paused-text").textContent,
        button: document.querySelector(".render-paused button").textContent,
        drawn: window.tessalineTest.lastRenderedSvg() };`);
      assert.match(shown.text, /did not show its first picture within 20 seconds/);
      assert.equal(shown.button, "Render now");
      assert.ok(!shown.drawn, "nothing was drawn");
      // The paused start reached its screen: it counts as a start that settled.
      await waitForRecord(home, (record) => typeof record.settledAfterMs === "number", "the paused start settled");

      await click(waiting, ".render-paused button");
      await waiting.waitFor(`${SHOWN_PICTURE} return shownPicture() !== null;`, { timeoutMs: 90000 });
      assert.equal(await paused(waiting), false);
      await waiting.close();
    }

    const normal = await start();
    assert.equal(await paused(normal), false);
    await normal.waitFor(`${SHOWN_PICTURE} return shownPicture() !== null;`, { timeoutMs: 90000 });
    assert.ok(await pictureShown(normal));
  } finally {
    for (const app of launched) await app.close();
    await home.remove();
  }
});
