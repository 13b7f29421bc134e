// The workspace and the settings live in files the shell writes: what the editor showed is on disk half a
// second later, a kill loses nothing older, a 20 MB document is kept, and what an older version kept in
// the web view's local storage is carried over once.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { rm, writeFile } from "node:fs/promises";
import { promisify } from "node:util";
import { launch, makeHome, storeFile, storedRecordIn } from "./harness.mjs";
import { editorText, typeAtEndOfEditor } from "./mainWindow.mjs";
import { KEY, typeInto } from "./userInput.mjs";

const run = promisify(execFile);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const activeSource = (app) =>
  app.execute(`const { workspace } = window.tessalineTest.start.initial;
    return workspace.documents.find((d) => d.id === workspace.activeDocumentId)?.source ?? null;`);

async function kill(app) {
  const pid = await app.pid();
  assert.notEqual(pid, null);
  process.kill(pid, "SIGKILL");
  assert.ok(await app.waitForExit(10000), "the program ends at once");
  await app.close();
}

test("after kill -9, the next start has every character the editor showed half a second before", async () => {
  const home = await makeHome();
  const first = await launch({ home });
  try {
    await typeAtEndOfEditor(first, "");
    // Real key presses through the X server, one every 60 ms.
    const typed = "\n  K[KilledAtOnce]";
    await run("xdotool", ["windowfocus", "--sync", await first.xWindow()]);
    await run("xdotool", ["type", "--delay", "60", typed]);
    await first.waitFor(`return document.querySelector(".editor-pane .view-lines").textContent.includes("KilledAtOnce]");`, { timeoutMs: 10000 });
    const shown = await editorText(first);
    await sleep(500);
    await kill(first);

    const second = await launch({ home });
    try {
      assert.equal(await activeSource(second), shown);
    } finally {
      await second.close();
    }
  } finally {
    await first.close();
    await home.remove();
  }
});

test("a 20 MB document is kept across restarts, and so is every edit after it", async () => {
  const home = await makeHome();
  try {
    const first = await launch({ home });
    const workspace = await first.execute("return window.tessalineTest.start.initial.workspace;");
    await first.close();
    const big = `flowchart TD\n%% ${"x".repeat(20 * 1024 * 1024)}\n  A --> B`;
    const active = workspace.documents.find((d) => d.id === workspace.activeDocumentId);
    active.source = big;
    await writeFile(storeFile(home, "workspace"), JSON.stringify(workspace));

    const second = await launch({ home });
    assert.equal((await activeSource(second))?.length, big.length);
    const editor = ".editor-pane .monaco-editor textarea";
    await typeInto(second, editor, KEY.control + KEY.end);
    await typeInto(second, editor, "\n  B --> Edited");
    let edited;
    for (const deadline = Date.now() + 20000; ; ) {
      const stored = await storedRecordIn(home, "workspace");
      const source = stored?.documents.find((d) => d.id === workspace.activeDocumentId)?.source ?? "";
      edited = source.length;
      if (source.length > big.length && source.endsWith("B --> Edited")) break;
      if (Date.now() > deadline) assert.fail(`the edit after the 20 MB document never reached the file (${source.length} characters there)`);
      await sleep(200);
    }
    await kill(second);

    const third = await launch({ home });
    try {
      const source = await activeSource(third);
      assert.equal(source.length, edited);
      assert.ok(source.endsWith("B --> Edited"));
    } finally {
      await third.close();
    }
  } finally {
    await home.remove();
  }
});

test("a workspace an older version kept in local storage is carried into the file, and then removed there", async () => {
  const home = await makeHome();
  const key = "tessaline.desktop.workspace.v1";
  try {
    const first = await launch({ home });
    const workspace = await first.execute("return window.tessalineTest.start.initial.workspace;");
    const active = workspace.documents.find((d) => d.id === workspace.activeDocumentId);
    active.source = "flowchart TD\n  Kept --> Elsewhere";
    await first.execute("localStorage.setItem(arguments[0], arguments[1]);", key, JSON.stringify(workspace));
    await first.close();
    await rm(storeFile(home, "workspace"), { force: true });

    const second = await launch({ home });
    try {
      assert.equal(await activeSource(second), "flowchart TD\n  Kept --> Elsewhere");
      const stored = await storedRecordIn(home, "workspace");
      assert.equal(stored?.documents.find((d) => d.id === workspace.activeDocumentId)?.source, "flowchart TD\n  Kept --> Elsewhere");
      assert.equal(await second.execute("return localStorage.getItem(arguments[0]);", key), null);
    } finally {
      await second.close();
    }
  } finally {
    await home.remove();
  }
});
