// Closing the window while documents hold unsaved changes: the question, keeping the window, and the
// text surviving a close and a restart.
import { describe, test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import path from "node:path";
import { rm } from "node:fs/promises";
import { launch, makeHome, storeFile, testTools } from "./harness.mjs";
import { samples } from "./diagramSources.mjs";
import {
  editorSelector,
  selectDocument,
  sidebarDocuments,
  typeAtEndOfEditor,
  newDocument,
  waitForEditorOf,
  waitForEditorText,
} from "./mainWindow.mjs";

const run = promisify(execFile);

// The two documents made and typed into; each gets a line typed at the end of its sample.
const edited = [
  { name: "Network map", language: "graphviz", typed: "\n// routers first" },
  { name: "Release plan", language: "d2", typed: "\n# draft only" },
];
const expectedText = (doc) => samples[doc.language] + doc.typed;

// Records every request the page sends the shell, and its answer, still passing each one on.
const RECORD_REQUESTS = `
  const prototype = Object.getPrototypeOf(window.webkit.messageHandlers.tessaline);
  if (!window.__shellRequests) {
    const postMessage = prototype.postMessage;
    window.__shellRequests = [];
    prototype.postMessage = function (request) {
      const entry = { command: request.command, args: request.args, answered: false };
      window.__shellRequests.push(entry);
      const answer = postMessage.call(this, request);
      answer.then((value) => Object.assign(entry, { answered: true, value }), () => (entry.answered = true));
      return answer;
    };
  }
  window.__shellRequests.length = 0;`;

const dialogRequests = (app) =>
  app.execute("return window.__shellRequests.filter((r) => r.command === 'dialog_message')");

async function closeFromWindowManager(app) {
  await run(path.join(testTools, "wm-delete"), [await app.xWindow()]);
}

// Forgets what is stored, so that finding it again shows the close request wrote it.
async function forgetStoredRecords(app) {
  for (const name of ["workspace", "settings"]) await rm(storeFile(app.home, name), { force: true });
}

async function storedRecords(app) {
  return { workspace: await app.storedRecord("workspace"), settings: await app.storedRecord("settings") };
}

function storedDocuments(workspace) {
  return workspace.documents.map((doc) => ({ name: doc.name, dirty: doc.dirty, source: doc.source }));
}

const expectedStored = [
  { name: "Untitled.mmd", dirty: false, source: samples.mermaid },
  { name: "Network map.dot", dirty: true, source: expectedText(edited[0]) },
  { name: "Release plan.d2", dirty: true, source: expectedText(edited[1]) },
];

describe("closing the window with two unsaved documents", () => {
  let home;
  let app;

  before(async () => {
    home = await makeHome();
    app = await launch({ home });
    await app.waitFor(`return !!document.querySelector(${JSON.stringify(editorSelector("mermaid"))})`, { timeoutMs: 30000 });
    for (const doc of edited) {
      await newDocument(app, doc.language, doc.name);
      await typeAtEndOfEditor(app, doc.typed);
      await waitForEditorText(app, expectedText(doc));
    }
    // Everything typed has reached storage through the ordinary delayed save, so none is pending when
    // the close begins.
    for (const deadline = Date.now() + 15000; ; ) {
      const stored = await app.storedRecord("workspace");
      if (stored && JSON.stringify(storedDocuments(stored)) === JSON.stringify(expectedStored)) break;
      if (Date.now() > deadline) assert.deepEqual(stored && storedDocuments(stored), expectedStored, "the workspace file holds what was typed");
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    await app.execute(RECORD_REQUESTS);
  });

  after(async () => {
    await app?.close();
    await home?.remove();
  });

  test("asks once with the count, and Keep editing leaves the window and both documents as they were", async () => {
    assert.deepEqual(await sidebarDocuments(app), [
      { name: "Untitled", unsaved: false },
      { name: "Network map", unsaved: true },
      { name: "Release plan", unsaved: true },
    ]);

    await forgetStoredRecords(app);
    await app.bridge("automation_dialog_answers", { answers: ["Keep editing"] });
    await closeFromWindowManager(app);
    await app.waitFor("return window.__shellRequests.some((r) => r.command === 'dialog_message' && r.answered)");

    assert.deepEqual(await dialogRequests(app), [
      {
        command: "dialog_message",
        args: {
          message: "2 documents have unsaved changes. Close Tessaline anyway?",
          title: "Unsaved changes",
          kind: "warning",
          okLabel: "Close anyway",
          cancelLabel: "Keep editing",
        },
        answered: true,
        value: "Keep editing",
      },
    ]);
    const stored = await storedRecords(app);
    assert.deepEqual(storedDocuments(stored.workspace), expectedStored, "the close request wrote the workspace");
    assert.ok(stored.settings, "the close request wrote the settings");

    // The page has had the answer: it must not destroy the window, which stays open with nothing changed.
    assert.deepEqual(
      await app.execute("return window.__shellRequests.map((r) => r.command).filter((c) => c.startsWith('window_'))"),
      [],
    );
    assert.notEqual(await app.pid(), null, "Keep editing must keep the window open");
    assert.deepEqual(await sidebarDocuments(app), [
      { name: "Untitled", unsaved: false },
      { name: "Network map", unsaved: true },
      { name: "Release plan", unsaved: true },
    ]);
    assert.equal(
      await app.execute("return document.querySelector('.toolbar').innerText.includes('Unsaved changes')"),
      true,
    );
    await waitForEditorText(app, expectedText(edited[1]));
  });

  test("Close anyway ends the program, and the next start brings both back unsaved with their text", async () => {
    await forgetStoredRecords(app);
    await app.bridge("automation_dialog_answers", { answers: ["Close anyway"] });
    await closeFromWindowManager(app);
    assert.ok(await app.waitForExit(15000), "the program must end after Close anyway");
    await app.close();

    app = await launch({ home });
    assert.deepEqual(await sidebarDocuments(app), [
      { name: "Untitled", unsaved: false },
      { name: "Network map", unsaved: true },
      { name: "Release plan", unsaved: true },
    ]);
    for (const doc of edited) {
      await selectDocument(app, doc.name);
      await waitForEditorOf(app, doc.language, doc.name);
      await waitForEditorText(app, expectedText(doc));
    }
    assert.equal(
      await app.execute("return document.querySelector('.toolbar').innerText.includes('Unsaved changes')"),
      true,
    );
  });
});
