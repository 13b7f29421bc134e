// The main window and the page served from the assets inside the executable.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { launch } from "./harness.mjs";

const run = promisify(execFile);
const POLICY =
  "default-src 'self'; img-src 'self' asset: data: blob:; style-src 'self' 'unsafe-inline'; " +
  "script-src 'self' 'unsafe-eval'; worker-src 'self' blob:; child-src 'self' blob:; font-src 'self' data:; " +
  "connect-src tessaline-app: http: https:";

let app;
before(async () => {
  app = await launch();
});
after(() => app?.close());

test("the window is titled Tessaline, starts at 1280 × 820 and cannot shrink below 760 × 560", async () => {
  const xid = await app.xWindow();
  const { stdout: name } = await run("xdotool", ["getwindowname", xid]);
  assert.equal(name.trim(), "Tessaline");
  const { stdout: hints } = await run("xprop", ["-id", xid, "WM_NORMAL_HINTS"]);
  assert.match(hints, /program specified minimum size: 760 by 560/);

  const initial = await app.windowRect();
  assert.equal(initial.width, 1280);
  assert.equal(initial.height, 820);
  const shrunk = await app.setWindowRect({ width: 300, height: 200 });
  assert.equal(shrunk.width, 760);
  assert.equal(shrunk.height, 560);
  const grown = await app.setWindowRect({ width: 1000, height: 700 });
  assert.equal(grown.width, 1000);
  assert.equal(grown.height, 700);
});

test("the entry document comes from the embedded assets with its title, theme colour and root", async () => {
  const page = await app.execute(`return {
    href: location.href,
    title: document.title,
    theme: document.querySelector('meta[name="theme-color"]')?.content,
    roots: document.querySelectorAll('#root').length,
    scripts: [...document.querySelectorAll('script')].map(s => s.getAttribute('src')),
    styles: [...document.querySelectorAll('link[rel=stylesheet]')].map(l => l.getAttribute('href')),
  }`);
  assert.equal(page.href, "tessaline-app://localhost/index.html");
  assert.equal(page.title, "Tessaline Desktop");
  assert.equal(page.theme, "#f4f5f5");
  assert.equal(page.roots, 1);
  assert.ok(page.scripts.length >= 1 && page.scripts.every((src) => src?.startsWith("/assets/")), page.scripts.join());
  // The entry document's own style sheet, plus any a lazily loaded part of the page adds, all from the
  // page's own assets.
  assert.ok(page.styles.length >= 1 && page.styles.every((href) => /^(tessaline-app:\/\/localhost)?\/assets\//.test(href)), page.styles.join());
});

test("HTML answers carry the content policy; an unknown path is answered with the entry document", async () => {
  const answers = await app.evaluate(`
    const entry = await (await fetch('/index.html')).text();
    const probe = async (path) => {
      const r = await fetch(path);
      const body = await r.text();
      return { status: r.status, type: r.headers.get('content-type'), policy: r.headers.get('content-security-policy'),
               isEntry: body === entry, size: body.length };
    };
    const script = document.querySelector('script[src]').getAttribute('src');
    return { index: await probe('/index.html'), unknown: await probe('/no/such/page'), root: await probe('/'),
             script: await probe(script) };
  `);
  const { index, unknown, root, script } = answers.value;
  for (const html of [index, unknown, root]) {
    assert.equal(html.status, 200);
    assert.equal(html.type, "text/html; charset=utf-8");
    assert.equal(html.policy, POLICY);
    assert.ok(html.isEntry);
  }
  assert.equal(script.type, "text/javascript; charset=utf-8");
  assert.equal(script.policy, null);
  assert.ok(script.size > 1000);
});

test("the policy is in force: an inline script is refused", async () => {
  const result = await app.evaluate(`
    return await new Promise((resolve) => {
      document.addEventListener('securitypolicyviolation', (e) => resolve(e.effectiveDirective), { once: true });
      const s = document.createElement('script');
      s.textContent = 'window.__inlineRan = true';
      document.body.append(s);
      setTimeout(() => resolve(window.__inlineRan ? 'ran' : 'silent'), 2000);
    });
  `);
  assert.match(result.value, /^script-src/);
});

test("reloading at an unknown path still shows the application", async () => {
  await app.request("POST", "/url", { url: "tessaline-app://localhost/some/deep/route" });
  await app.waitFor("return !!document.querySelector('[data-ready]')");
  assert.equal(await app.execute("return document.title"), "Tessaline Desktop");
});

test("the view never leaves the program's own page for another site", async () => {
  await app.execute("location.href = 'https://example.com/'");
  await new Promise((r) => setTimeout(r, 700));
  assert.equal(await app.execute("return location.origin + '|' + !!document.querySelector('[data-ready]')"),
    "tessaline-app://localhost|true");
});

test("the native menu bar sits above the page, and its Settings item reaches the page", async () => {
  const innerHeight = await app.execute("return window.innerHeight");
  const rect = await app.windowRect();
  assert.ok(innerHeight < rect.height && innerHeight > rect.height - 60, `${innerHeight} in ${rect.height}`);

  await app.execute(`window.menuEvents = [];
    window.tessalineTest.bridge.onMenuEvent((event) => window.menuEvents.push(event));`);
  const xid = await app.xWindow();
  await run("xdotool", ["windowfocus", "--sync", xid]);
  // F10 opens the first menu (File), whose first item is Settings.
  await run("xdotool", ["key", "F10"]);
  await new Promise((r) => setTimeout(r, 300));
  await run("xdotool", ["key", "Down", "Return"]);
  await app.waitFor("return window.menuEvents.length === 1");
  assert.deepEqual(await app.execute("return window.menuEvents"), ["open-settings"]);
  // The shell opens its settings dialog for the event; choosing the item again does not close it.
  await app.waitFor("return !!document.querySelector('.settings-dialog')");
  await run("xdotool", ["key", "F10"]);
  await new Promise((r) => setTimeout(r, 300));
  await run("xdotool", ["key", "Down", "Return"]);
  await app.waitFor("return window.menuEvents.length === 2");
  assert.equal(await app.execute("return !!document.querySelector('.settings-dialog')"), true);
});
