// A close request from the window manager goes to the page, which may keep the window open.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import path from "node:path";
import { launch, testTools } from "./harness.mjs";

const run = promisify(execFile);
const launched = [];
after(() => Promise.all(launched.map((app) => app.close())));

async function start() {
  const app = await launch();
  launched.push(app);
  return app;
}

test("with unsaved changes the page vetoes the close request, asks, and closes only when told to", async () => {
  const app = await start();
  // Make the document unsaved by typing into the editor.
  const editor = await app.waitFor("return document.querySelector('.monaco-editor textarea')", { timeoutMs: 20000 });
  const textarea = await app.request("POST", "/element", { using: "css selector", value: ".monaco-editor textarea" });
  await app.request("POST", `/element/${Object.values(textarea)[0]}/value`, { text: "\n  Z --> Y" });
  await app.waitFor("return !!document.querySelector('.toolbar') && document.body.innerText.includes('Unsaved changes')");
  assert.ok(editor);

  // The first question is answered "Keep editing", the second "Close anyway".
  await app.bridge("automation_dialog_answers", { answers: ["Keep editing", "Close anyway"] });
  const xid = await app.xWindow();
  const closeFromWindowManager = () => run(path.join(testTools, "wm-delete"), [xid]);

  await closeFromWindowManager();
  await new Promise((r) => setTimeout(r, 1000));
  assert.notEqual(await app.pid(), null, "the vetoed window must stay open");
  assert.equal(await app.execute("return document.body.innerText.includes('Unsaved changes')"), true);

  await closeFromWindowManager();
  assert.ok(await app.waitForExit(10000), "the program must end once the page destroys the window");
});

test("with nothing unsaved, a close request closes the window at once", async () => {
  await closeAndExpectExit(await start());
});

async function closeAndExpectExit(target) {
  const xid = await target.xWindow();
  await run(path.join(testTools, "wm-delete"), [xid]);
  assert.ok(await target.waitForExit(10000));
}
