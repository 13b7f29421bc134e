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

test("the page vetoes the first close request, then completes the second by destroying the window", async () => {
  const app = await start();
  await app.evaluate(`
    window.closeRequests = 0;
    window.tessalineTest.bridge.onCloseRequested(async (event) => {
      window.closeRequests += 1;
      await new Promise((r) => setTimeout(r, 50));
      if (window.closeRequests === 1) event.preventDefault();
    });
    // the subscription is announced to the shell asynchronously
    await new Promise((r) => setTimeout(r, 200));
  `);
  const xid = await app.xWindow();
  const closeFromWindowManager = () => run(path.join(testTools, "wm-delete"), [xid]);

  await closeFromWindowManager();
  await app.waitFor("return window.closeRequests === 1");
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(await app.execute("return window.closeRequests"), 1);
  assert.notEqual(await app.pid(), null, "the vetoed window must stay open");

  await closeFromWindowManager();
  assert.ok(await app.waitForExit(10000), "the program must end once the page destroys the window");
});

test("without a listener in the page, a close request closes the window at once", async () => {
  await closeAndExpectExit(await start());
});

async function closeAndExpectExit(target) {
  const xid = await target.xWindow();
  await run(path.join(testTools, "wm-delete"), [xid]);
  assert.ok(await target.waitForExit(10000));
}
