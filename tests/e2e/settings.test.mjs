// Settings, workspace and API keys kept between runs; the interface language applied at start.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdir, readFile } from "node:fs/promises";
import path from "node:path";
import { launch, makeHome } from "./harness.mjs";
import { startPrivateBus } from "./privateBus.mjs";

// A store's file ("settings" or "workspace") once it satisfies `done` (it is written in the background).
async function settledStoredRecord(app, name, done) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const stored = await app.storedRecord(name);
    if (done(stored)) return stored;
    if (Date.now() > deadline) assert.fail(`the ${name} file never settled: ${JSON.stringify(stored)}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test("a settings change and a typed document survive a restart; Japanese applies at start", async () => {
  const home = await makeHome();
  try {
    const first = await launch({ home });
    await first.evaluate(`
      const { settingsStore, workspaceStore } = window.tessalineTest;
      const settings = settingsStore.loadSettings();
      await settingsStore.saveSettingsNow({ ...settings, language: "ja", mermaidTheme: "ocean", fontSize: 17 });
      const workspace = workspaceStore.loadWorkspace();
      const active = workspaceStore.activeDocument(workspace);
      workspaceStore.saveWorkspaceNow({
        ...workspace,
        documents: workspace.documents.map((d) => d.id === active.id ? { ...d, source: "flowchart LR\\n  typed --> kept", dirty: true } : d),
      });`);
    // Ending the automation session takes the window away at once, without the close question's flush.
    await settledStoredRecord(first, "workspace", (stored) => stored?.documents.some((d) => d.source === "flowchart LR\n  typed --> kept"));
    await first.close();

    const second = await launch({ home });
    try {
      const state = await second.execute(`
        const { settings, workspace } = window.tessalineTest.start.initial;
        const active = window.tessalineTest.workspaceStore.activeDocument(workspace);
        return { lang: document.documentElement.lang, language: window.tessalineTest.currentUiLanguage(),
                 save: window.tessalineTest.translate("common.save"), theme: settings.mermaidTheme,
                 fontSize: settings.fontSize, source: active.source, dirty: active.dirty };`);
      assert.deepEqual(state, {
        lang: "ja", language: "ja", save: "保存", theme: "ocean", fontSize: 17,
        source: "flowchart LR\n  typed --> kept", dirty: true,
      });
    } finally {
      await second.close();
    }
  } finally {
    await home.remove();
  }
});

test("an API key goes to the Secret Service, never into the stored settings, and comes back after a restart", async () => {
  const home = await makeHome();
  const bus = await startPrivateBus(home, { keyring: true });
  const key = "sk-e2e-4711-keep-me-secret";
  try {
    const first = await launch({ home, env: bus.env });
    await first.evaluate(`
      const { settingsStore } = window.tessalineTest;
      const settings = await window.tessalineTest.start.withSecrets;
      await settingsStore.saveSettingsNow({ ...settings, provider: "openAICompatible", openAIApiKey: args[0] });`, key);
    const json = await settledStoredRecord(first, "settings", (stored) => stored?.provider === "openAICompatible");
    assert.equal(json.openAIApiKey, "");
    assert.ok(!JSON.stringify(json).includes(key));

    // Another client of the same Secret Service sees the key under the program's name.
    const { stdout } = await bus.run("secret-tool", ["lookup", "name", "tessaline.ai.openAIApiKey"]);
    assert.equal(stdout, key);
    await first.close();

    // Nothing on disk holds the key in the clear: not the web view's storage, not the keyring file.
    for (const dir of [path.join(home.env.XDG_DATA_HOME, "tessaline"), path.join(home.env.XDG_DATA_HOME, "keyrings")]) {
      for (const file of await listFiles(dir)) {
        assert.ok(!(await readFile(file)).includes(key), `${file} holds the key in the clear`);
      }
    }

    const second = await launch({ home, env: bus.env });
    try {
      const loaded = await second.evaluate("return (await window.tessalineTest.start.withSecrets).openAIApiKey;");
      assert.equal(loaded.value, key);
    } finally {
      await second.close();
    }
  } finally {
    bus.stop();
    await home.remove();
  }
});

test("without a Secret Service the commands fail clearly and the page goes on without stored keys", async () => {
  const home = await makeHome();
  const bus = await startPrivateBus(home, { keyring: false });
  try {
    const app = await launch({ home, env: bus.env });
    try {
      const result = await app.evaluate(`
        const started = performance.now();
        const settings = await window.tessalineTest.start.withSecrets;
        let failure = null;
        try { await window.webkit.messageHandlers.tessaline.postMessage({ command: "secret_write", args: { name: "tessaline.ai.customApiKey", value: "k" } }); }
        catch (error) { failure = error.message; }
        await window.tessalineTest.settingsStore.saveSettingsNow({ ...settings, customApiKey: "only-in-memory", fontSize: 19 });
        return { failure, ms: performance.now() - started };`);
      assert.match(result.value.failure, /^The credential store is unavailable: /);
      assert.equal((await settledStoredRecord(app, "settings", (stored) => stored?.fontSize === 19)).customApiKey, "");
      assert.ok(result.value.ms < 5000, `failed quickly (${result.value.ms} ms)`);
    } finally {
      await app.close();
    }
  } finally {
    bus.stop();
    await home.remove();
  }
});

async function listFiles(dir) {
  const entries = await readdir(dir, { withFileTypes: true, recursive: true }).catch(() => []);
  return entries.filter((e) => e.isFile()).map((e) => path.join(e.parentPath ?? e.path, e.name));
}
