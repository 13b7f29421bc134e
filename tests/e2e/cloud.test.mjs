// The cloud in the real program against the fake authentication backend and the fake cloud API on
// 127.0.0.1 (pointed at through the automation-only configuration), with a real Secret Service: sign-in
// through an e-mailed link whose callback reaches a running copy or starts one, the session surviving a
// restart, automatic sync after saves, retries, and signing out without the backend.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { writeFile } from "node:fs/promises";
import path from "node:path";
import { launch, makeHome, programEnv, runDirect } from "./harness.mjs";
import { startPrivateBus } from "./privateBus.mjs";
import { startAuthBackend } from "../fakes/authBackend.mjs";
import { startCloudApi } from "../fakes/cloudApi.mjs";
import { click } from "./mainWindow.mjs";
import { openFile } from "./userInput.mjs";

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let auth;
let api;
let home;
let bus;
let env;
before(async () => {
  auth = await startAuthBackend({ email: "ada@example.com" });
  api = await startCloudApi();
  api.setToken(null); // the backend's tokens, whichever it issues
  api.addProject({ id: "p-default", title: "Ungrouped", isUngrouped: true });
  home = await makeHome();
  bus = await startPrivateBus(home, { keyring: true });
  env = {
    ...bus.env,
    TESSALINE_TEST_AUTH_BACKEND_URL: auth.url,
    TESSALINE_TEST_AUTH_PUBLISHABLE_KEY: auth.publishableKey,
    TESSALINE_TEST_CLOUD_API_URL: api.apiBaseUrl,
  };
});
after(async () => {
  await auth?.close();
  await api?.close();
  bus?.stop();
  await home?.remove();
});

// The page's cloud client, as the panel reads it.
const cloudState = (app) =>
  app.evaluate(`const client = await window.tessalineTest.start.cloud;
    return { signedIn: client.isSignedIn, email: client.isSignedIn ? client.email : null, loading: client.isLoading,
      status: client.status, projects: client.projects.map((p) => p.title) };`).then((answer) => answer.value);

async function waitForCloud(app, check, what, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const state = await cloudState(app);
    if (check(state)) return state;
    if (Date.now() > deadline) assert.fail(`${what}: ${JSON.stringify(state)}`);
    await pause(100);
  }
}

// A sign-in link asked for in the page, "clicked" in the mail: the browser's redirect gives the callback.
async function emailedCallback(app) {
  await app.evaluate("const client = await window.tessalineTest.start.cloud; await client.sendSignInLink('ada@example.com');");
  const link = auth.lastEmailLink();
  assert.ok(link, "a sign-in link was mailed");
  return auth.followLink(link);
}

let app;
test("a callback handed over by a second launch completes sign-in; the panel shows the account", async () => {
  app = await launch({ home, env: { ...env, TESSALINE_TEST_UNIQUE: "1" } });
  const callback = await emailedCallback(app);
  assert.match(callback, /^tessaline:\/\/auth\/callback\?code=/);

  const second = await runDirect(programEnv(home.env, { ...env, TESSALINE_AUTOMATION: undefined }), [callback], 20000);
  assert.equal(second.code, 0, second.stderr);
  const state = await waitForCloud(app, (s) => s.signedIn && s.projects.length > 0, "signed in with projects");
  assert.equal(state.email, "ada@example.com");

  await click(app, 'button[title="Rezevev Uvidu"]');
  await app.waitFor("return document.querySelector('.cloud-panel')?.textContent.includes('ada@example.com')", { timeoutMs: 20000 });
});

test("two saves 0.5 s apart sync once; 503, 503 then 200 still succeeds", async () => {
  const file = path.join(home.home, "synced.mmd");
  await writeFile(file, "flowchart LR\n  Saved --> Synced");
  await openFile(app, file, "flowchart LR");
  const before = api.requests.length;
  api.failNext("createDiagram", [503, 503]);

  await click(app, 'button[title="Save"]');
  await pause(500);
  await click(app, 'button[title="Save"]');
  await pause(2500 + 1500); // the 900 ms timer, then back-offs of 500 and 1000 ms
  const creates = api.requests.slice(before).filter((request) => request.route === "createDiagram");
  assert.equal(creates.length, 3, "one sync, three attempts");
  assert.equal(new Set(creates.map((request) => request.headers["idempotency-key"])).size, 1, "one key across the retries");
  assert.equal(api.diagrams().length, 1);
  assert.equal(await app.execute('return document.querySelector(".toolbar-notice")?.textContent ?? null;'), null);
});

test("the session survives a restart through the credential store", async () => {
  await app.close();
  app = await launch({ home, env });
  const state = await waitForCloud(app, (s) => s.signedIn, "signed in after the restart");
  assert.equal(state.email, "ada@example.com");
});

test("signing out without the backend still ends signed out", async () => {
  auth.fail("logout", "drop");
  await app.evaluate("const client = await window.tessalineTest.start.cloud; await client.signOut();");
  await waitForCloud(app, (s) => !s.signedIn, "signed out");
  auth.fail("logout", null);
  await app.close();
  app = null;
});

test("a first launch with a callback address signs in through the page's read at start", async () => {
  const starter = await launch({ home, env });
  const callback = await emailedCallback(starter);
  await starter.close();

  const started = await launch({ home, env, args: [callback] });
  try {
    await waitForCloud(started, (s) => s.signedIn, "signed in from the start-up link");
  } finally {
    await started.close();
  }
});
