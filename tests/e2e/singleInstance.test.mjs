// One instance per session: a second launch hands its command line to the running program and ends with
// status 0; the running program brings its window back and passes tessaline:// links to the page. The first
// instance runs under WebDriver but keeps the single-instance guard (TESSALINE_TEST_UNIQUE=1) on a private
// session bus; the second is a plain launch on the same bus, as from a desktop or a browser.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { launch, programEnv, runDirect } from "./harness.mjs";

const run = promisify(execFile);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A launch by the user: no automation, the first instance's home and session bus.
function secondLaunch(app, args = []) {
  return runDirect(programEnv(app.home.env, { ...app.bus.env, TESSALINE_AUTOMATION: undefined }), args, 20000);
}

async function mapState(xid) {
  const { stdout } = await run("xwininfo", ["-id", xid]);
  return /Map State:\s+(\S+)/.exec(stdout)?.[1];
}

const windowsOf = async (app) => {
  const { stdout } = await run("xdotool", ["search", "--onlyvisible", "--pid", String(await app.pid()), "--name", "^Tessaline$"]).catch(() => ({ stdout: "" }));
  return stdout.split("\n").filter(Boolean);
};

let app;
before(async () => {
  app = await launch({ env: { TESSALINE_TEST_UNIQUE: "1" } });
  await app.execute(`window.arrivals = [];
    window.tessalineTest.bridge.onDeepLink((urls) => window.arrivals.push(urls));`);
});
after(() => app?.close());

test("a second launch without arguments brings the hidden window back, focused, and exits with status 0", async () => {
  const xid = await app.xWindow();
  // Without a window manager (Xvfb) a window is minimised by unmapping it, as a window manager would.
  await run("xdotool", ["windowunmap", "--sync", xid]);
  assert.notEqual(await mapState(xid), "IsViewable");

  const second = await secondLaunch(app);
  assert.equal(second.code, 0, second.stderr);
  for (let i = 0; i < 50 && (await mapState(xid)) !== "IsViewable"; i += 1) await pause(100);
  assert.equal(await mapState(xid), "IsViewable");
  assert.equal((await run("xdotool", ["getwindowfocus"])).stdout.trim(), xid);
  assert.deepEqual(await windowsOf(app), [xid], "still the one window");
  assert.deepEqual(await app.execute("return window.arrivals"), []);
});

test("a second launch with a link delivers it once to the page; a capitalised scheme is recognised", async () => {
  const link = "tessaline://auth/callback?code=abc123&state=x";
  assert.equal((await secondLaunch(app, [link])).code, 0);
  await app.waitFor("return window.arrivals.length === 1");
  assert.deepEqual(await app.execute("return window.arrivals"), [[link]]);

  assert.equal((await secondLaunch(app, ["/tmp/not-a-link.mmd", "TESSALINE://auth/callback?code=UPPER"])).code, 0);
  await app.waitFor("return window.arrivals.length === 2");
  assert.deepEqual((await app.execute("return window.arrivals"))[1], ["tessaline://auth/callback?code=UPPER"]);
  const current = await app.bridge("deep_link_current", {});
  assert.deepEqual(current.value, ["tessaline://auth/callback?code=UPPER"]);
});

test("a second launch with a file path only brings the window forward", async () => {
  const before = await app.execute("return [window.arrivals.length, document.querySelectorAll('.sidebar [data-document-id]').length]");
  assert.equal((await secondLaunch(app, ["/tmp/some-diagram.mmd"])).code, 0);
  await pause(500);
  assert.deepEqual(
    await app.execute("return [window.arrivals.length, document.querySelectorAll('.sidebar [data-document-id]').length]"),
    before,
  );
});

test("a link given to the first launch is read by the page when it mounts; no event carries it", async () => {
  const first = await launch({ args: ["tessaline://auth/callback?code=first-launch"] });
  try {
    const current = await first.evaluate("return await window.tessalineTest.bridge.currentDeepLinks();");
    assert.deepEqual(current.value, ["tessaline://auth/callback?code=first-launch"]);
  } finally {
    await first.close();
  }
});
