// The AI assistant in the real program against a real language-model server on 127.0.0.1 (the fake one,
// speaking Ollama's protocol): the first-run onboarding, Generate → Apply, Ask with a hostile answer, Fix with
// the whole render error, the configure state, and the settings dialog editing, saving and cancelling.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { launch, makeHome } from "./harness.mjs";
import { startLlmServer } from "../fakes/llmServer.mjs";
import { click, editorText, pressKeys, replaceText, typeAtEndOfEditor, waitForEditorText } from "./mainWindow.mjs";

const MODELS = ["llama3.2:3b", "qwen2.5-coder:7b"];
const FLOW = "flowchart LR\n  Ask --> Answer";

const stored = (app) => app.execute("return window.tessalineTest.settingsStore.loadSettings();");
const text = (app, css) => app.execute(`return document.querySelector(${JSON.stringify(css)})?.textContent ?? null;`);
const chats = (server) => server.requests.filter((request) => request.path === "/api/chat").map((request) => JSON.parse(request.body));

async function choose(app, selectCss, value) {
  await click(app, `${selectCss} option[value=${JSON.stringify(value)}]`);
}

async function openTab(app, tab) {
  await click(app, `.ai-tab[data-tab="${tab}"]`);
  await app.waitFor(`return !!document.querySelector('.ai-tab-panel.is-${tab}')`);
}

const preview = (app) =>
  app.execute(`const svg = document.querySelector(".preview-pane .preview-sheet svg");
    return svg ? [...svg.querySelectorAll("text, .nodeLabel")].map((t) => t.textContent.trim()).filter(Boolean).join("|") : "";`);

let server;
let other;
before(async () => {
  server = await startLlmServer({ models: MODELS });
  other = await startLlmServer({ models: ["unsaved-endpoint-model", "second", "third"] });
});
after(async () => {
  await server?.close();
  await other?.close();
});

test("a fresh start shows the onboarding; Refresh models chooses the first model; the choice is kept", async () => {
  const home = await makeHome();
  try {
    let app = await launch({ home, onboarding: "show" });
    await app.waitFor("return !!document.querySelector('.onboarding') && !document.querySelector('[data-ready]')");
    assert.equal(await text(app, ".onboarding-continue"), "Select a model to continue");

    await replaceText(app, ".onboarding-endpoint", server.url);
    await click(app, ".onboarding-refresh");
    await app.waitFor("return document.querySelector('.onboarding-status')?.textContent === '2 models found'");
    assert.equal(await app.execute("return document.querySelector('.onboarding-model').value"), MODELS[0]);
    assert.equal(await text(app, ".onboarding-continue"), "Continue with Ollama");
    assert.deepEqual(server.requests.map((request) => `${request.method} ${request.path}`), ["GET /api/tags"]);

    await click(app, ".onboarding-continue");
    await app.waitFor("return !!document.querySelector('[data-ready]')");
    await app.waitFor("return window.tessalineTest.settingsStore.loadSettings().hasCompletedLLMSetup === true");
    const settings = await stored(app);
    assert.equal(settings.model, MODELS[0]);
    assert.equal(settings.ollamaEndpoint, server.url);
    await app.close();

    app = await launch({ home, onboarding: "show" });
    assert.equal(await app.execute("return !!document.querySelector('[data-ready]') && !document.querySelector('.onboarding')"), true);
    await app.close();
  } finally {
    await home.remove();
  }
});

test("\"Set up later\" keeps a half-filled form and never shows the onboarding again", async () => {
  const home = await makeHome();
  try {
    let app = await launch({ home, onboarding: "show" });
    await replaceText(app, ".onboarding-endpoint", "http://127.0.0.1:9/half-filled");
    await click(app, ".onboarding-skip");
    await app.waitFor("return window.tessalineTest.settingsStore.loadSettings().hasCompletedLLMSetup === true");
    assert.equal((await stored(app)).ollamaEndpoint, "http://127.0.0.1:9/half-filled");
    await app.close();

    app = await launch({ home, onboarding: "show" });
    assert.equal(await app.execute("return !!document.querySelector('[data-ready]')"), true);
    await app.close();
  } finally {
    await home.remove();
  }
});

// One program, set up through its own onboarding, for the panel and the settings dialog.
let app;
test("set-up for the panel: onboarding against the server, live rendering off", async () => {
  server.reset();
  app = await launch({ onboarding: "show" });
  await replaceText(app, ".onboarding-endpoint", server.url);
  await click(app, ".onboarding-refresh");
  await app.waitFor(`return document.querySelector('.onboarding-model')?.value === ${JSON.stringify(MODELS[0])}`);
  await click(app, ".onboarding-continue");
  await app.waitFor("return window.tessalineTest.settingsStore.loadSettings().hasCompletedLLMSetup === true");
  await app.evaluate(`const { settingsStore } = window.tessalineTest;
    await settingsStore.saveSettingsNow({ ...settingsStore.loadSettings(), liveRender: false });`);
  // The old page stays until the new one replaces it: wait for a page without the mark.
  await app.execute("window.beforeReload = true; location.reload()");
  await app.waitFor(
    "return !window.beforeReload && !!window.tessalineTest && !!document.querySelector('[data-ready]') && !!document.querySelector('.ai-tab')",
    { timeoutMs: 30000 },
  );
  assert.equal((await stored(app)).liveRender, false);
});
after(() => app?.close());

test("Generate proposes the reply without its fence; Apply puts it into the editor and renders it with live rendering off", async () => {
  server.reset();
  server.setScenario({ reply: "```mermaid\n" + FLOW + "\n```" });
  await openTab(app, "generate");
  await replaceText(app, ".ai-input", "a question and its answer");
  await click(app, ".ai-primary");
  await app.waitFor("return document.querySelector('.ai-proposal-code')?.textContent?.includes('Ask --> Answer')", { timeoutMs: 30000 });
  assert.equal(await text(app, ".ai-proposal-code"), FLOW);

  const [request] = chats(server);
  assert.equal(request.model, MODELS[0]);
  assert.deepEqual(request.messages.map((message) => message.role), ["system", "user"]);
  assert.match(request.messages[1].content, /^Diagram language: Mermaid\n\nDescription:\na question and its answer\n/);

  await click(app, ".ai-apply");
  await waitForEditorText(app, FLOW);
  await app.waitFor("return !document.querySelector('.ai-proposal')");
  await app.waitFor(`const svg = document.querySelector(".preview-pane .preview-sheet svg");
    return !!svg && svg.textContent.includes("Answer");`, { timeoutMs: 30000 });
  assert.match(await app.execute('return document.querySelector(".toolbar").textContent;'), /Unsaved changes/);
});

test("Ask appends the exchange; an answer with script markup shows as harmless formatted text", async () => {
  server.reset();
  server.setScenario({
    reply: 'It has **two** nodes.\n<script>window.answerRan = 1</script><img src="x" onerror="window.answerRan = 2">\n<a href="javascript:window.answerRan=3">link</a>',
  });
  await openTab(app, "ask");
  await replaceText(app, ".ai-input", "  How many nodes?  ");
  await click(app, ".ai-primary");
  await app.waitFor("return document.querySelectorAll('.ai-entry').length === 2", { timeoutMs: 30000 });

  const entries = await app.execute(`return [...document.querySelectorAll('.ai-entry')].map((entry) => ({
    user: entry.classList.contains('is-user'), role: entry.querySelector('.ai-entry-role')?.textContent,
    text: entry.querySelector('.ai-entry-text, .markdown-content')?.textContent }));`);
  assert.deepEqual(entries[0], { user: true, role: "You", text: "How many nodes?" });
  assert.equal(entries[1].user, false);
  assert.equal(entries[1].role, "Tessaline");
  const answer = await app.execute(`const block = document.querySelector('.ai-entry.is-answer .markdown-content');
    return { strong: block.querySelector('strong')?.textContent, scripts: block.querySelectorAll('script').length,
      handlers: [...block.querySelectorAll('*')].filter((e) => [...e.attributes].some((a) => a.name.startsWith('on'))).length,
      hrefs: [...block.querySelectorAll('a')].map((a) => a.getAttribute('href')) };`);
  assert.equal(answer.strong, "two");
  assert.equal(answer.scripts, 0);
  assert.equal(answer.handlers, 0);
  assert.ok(answer.hrefs.every((href) => href === null || !href.startsWith("javascript:")), JSON.stringify(answer.hrefs));
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(await app.execute("return window.answerRan ?? null"), null);
  assert.equal(await app.execute("return document.querySelector('.ai-input').value"), "");

  const [request] = chats(server);
  assert.equal(request.messages[1].content, `Mermaid source:\n${await editorText(app)}\n\nQuestion:\nHow many nodes?`);
});

test("Fix sends the whole render error of several lines", async () => {
  server.reset();
  server.setScenario({ reply: FLOW });
  await typeAtEndOfEditor(app, "\n  Answer -->");
  await click(app, 'button[title="Render the current document"]');
  await app.waitFor("return !!document.querySelector('.preview-pane .render-error')", { timeoutMs: 30000 });
  const error = await app.execute("return document.querySelector('.preview-pane .render-error-text').textContent");
  assert.ok(error.includes("\n"), `a render error of several lines: ${JSON.stringify(error)}`);

  await openTab(app, "fix");
  await replaceText(app, ".ai-input", "keep the names");
  await click(app, ".ai-primary");
  await app.waitFor("return !!document.querySelector('.ai-proposal')", { timeoutMs: 30000 });
  assert.equal(await text(app, ".ai-proposal-heading"), "Proposed fix");
  const [request] = chats(server);
  assert.ok(request.messages[1].content.includes(`Render error:\n${error}\n\nUser intent (optional):\nkeep the names\n`), request.messages[1].content);
});

test("the settings dialog: edits are dropped by Cancel, kept by Save; models come from an endpoint typed but not saved", async () => {
  await click(app, 'button[title="Settings"]');
  await app.waitFor("return !!document.querySelector('.settings-dialog')");
  assert.equal(await text(app, ".settings-status"), "Changes are not saved");

  // A model list from the endpoint as typed, then Cancel: nothing of it is kept.
  await click(app, 'input[name="ollamaEndpoint"]');
  await pressKeys(app, ["Control", "a"], other.url); // typed over the saved address
  await click(app, '.settings-nav-item[data-page="models"]');
  await click(app, ".settings-refresh");
  await app.waitFor("return [...document.querySelectorAll('.settings-card-description')].some((d) => d.textContent === '3 models found')");
  assert.deepEqual(other.requests.map((request) => `${request.method} ${request.path}`), ["GET /api/tags"]);
  assert.equal(await app.execute('return document.querySelector(\'[name="model"]\').value'), MODELS[0]);
  await click(app, ".settings-cancel");
  await app.waitFor("return !document.querySelector('.settings-dialog')");
  assert.equal((await stored(app)).ollamaEndpoint, server.url);

  // Save keeps the dialog open and takes effect: a blank model disables every primary button.
  await click(app, 'button[title="Settings"]');
  await click(app, '.settings-nav-item[data-page="models"]');
  await click(app, 'input[name="model"]');
  await pressKeys(app, ["Control", "a"], "\uE003"); // emptied by hand
  await click(app, ".settings-save");
  await app.waitFor("return document.querySelector('.settings-status')?.textContent === 'Saved'");
  await app.execute("document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))");
  await app.waitFor("return !document.querySelector('.settings-dialog')");
  await app.waitFor("return window.tessalineTest.settingsStore.loadSettings().model === ''");

  for (const tab of ["generate", "ask", "fix"]) {
    await openTab(app, tab);
    const button = await app.execute(`const b = document.querySelector('.ai-tab-panel .ai-primary'); return { disabled: b.disabled, title: b.title };`);
    assert.deepEqual(button, { disabled: true, title: "Configure a model from the system Settings menu" }, tab);
  }
});
