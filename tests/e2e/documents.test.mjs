// Document and project commands as a user works them: the toolbar, the template gallery, the sidebar's
// menus and the name dialog, with real files in a temporary folder. Native file and message dialogs are
// answered through the automation queue; every question the page asks is recorded so that its exact
// wording and the absence of a question can be checked.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { access, mkdir, mkdtemp, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { launch } from "./harness.mjs";
import { samples, templates } from "./diagramSources.mjs";

const run = promisify(execFile);
const xdotool = (...args) => run("xdotool", args, { timeout: 15000 });
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const launched = [];
let root;
before(async () => {
  root = await mkdtemp(path.join(tmpdir(), "tessaline-documents-"));
});
after(async () => {
  await Promise.all(launched.map((app) => app.close()));
  await rm(root, { recursive: true, force: true });
});

// Answers a real GTK dialog from the keyboard: waits for the window with this title, focuses it, types.
async function answerFileChooser(title, ...steps) {
  const { stdout } = await xdotool("search", "--sync", "--onlyvisible", "--name", `^${title}$`);
  const id = stdout.split("\n").filter(Boolean).at(-1);
  await xdotool("windowfocus", "--sync", id);
  await sleep(300);
  for (const step of steps) await xdotool(...step);
}

const exists = (file) => access(file).then(() => true, () => false);

// The page-side helpers every script below relies on, installed once per launch.
const PAGE_HELPERS = `
  const handler = Object.getPrototypeOf(window.webkit.messageHandlers.tessaline);
  const post = handler.postMessage;
  window.__dialogs = [];
  handler.postMessage = function (request) {
    if (String(request.command).startsWith("dialog_")) window.__dialogs.push(request);
    return post.call(this, request);
  };
  window.__find = {
    toolbarButton: (label) => [...document.querySelectorAll(".toolbar button")].find((b) => b.textContent.trim() === label) ?? null,
    byLabel: (label, project) =>
      (project ? window.__find.projectGroup(project) : document).querySelector(\`button[aria-label="\${CSS.escape(label)}"]\`),
    menuItem: (id) => document.querySelector(\`.fluent-flyout[role=menu] [data-item-id="\${CSS.escape(id)}"]\`),
    menuItemByText: (text) =>
      [...document.querySelectorAll(".fluent-flyout[role=menu] [role=menuitem]")].find((i) => i.textContent === text) ?? null,
    projectGroup: (name) =>
      [...document.querySelectorAll(".project-group")].find((g) => g.querySelector(".project-name").textContent === name) ?? null,
    documentRow: (name) =>
      [...document.querySelectorAll(".document-row")].find((r) => r.querySelector(".document-name").textContent === name) ?? null,
    // Projects in order with their header counts and rows: "name · Language · state", "> " for the
    // selected row and " •" for the unsaved dot.
    sidebar: () =>
      [...document.querySelectorAll(".project-group")].map((g) => [
        \`\${g.querySelector(".project-name").textContent} (\${g.querySelector(".project-count").textContent})\`,
        [...g.querySelectorAll(".document-row")].map((r) =>
          (r.classList.contains("is-selected") ? "> " : "") +
          \`\${r.querySelector(".document-name").textContent} · \${r.querySelector(".document-detail").textContent}\` +
          (r.querySelector(".document-dirty") ? " •" : "")),
      ]),
  };
  return true;
`;

// A document as the workspace file holds it.
async function storedDocumentOf(app, name) {
  return (await app.storedRecord("workspace"))?.documents.find((d) => d.name === name) ?? null;
}

// Drives one running program through its interface.
function driver(app) {
  async function waitFor(script, args = [], timeoutMs = 20000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await app.request("POST", "/execute/sync", { script, args });
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for: ${script} ${JSON.stringify(args)}`);
      await sleep(100);
    }
  }
  // Polls `read` until its answer deep-equals `expected`, then asserts on the last answer.
  async function settlesTo(read, expected, timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    let shown = await read();
    while (JSON.stringify(shown) !== JSON.stringify(expected) && Date.now() < deadline) {
      await sleep(100);
      shown = await read();
    }
    assert.deepEqual(shown, expected);
  }
  async function click(script, ...args) {
    const found = await waitFor(script, args);
    await app.request("POST", `/element/${found[ELEMENT]}/click`, {});
  }
  async function press(actions) {
    await app.request("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }
  const keys = (text) => press([...text].flatMap((value) => [{ type: "keyDown", value }, { type: "keyUp", value }]));
  const chord = (modifier, key) =>
    press([
      { type: "keyDown", value: modifier },
      { type: "keyDown", value: key },
      { type: "keyUp", value: key },
      { type: "keyUp", value: modifier },
    ]);
  const CONTROL = "\uE009";

  const ui = {
    waitFor,
    keys,
    execute: (script, ...args) => app.execute(script, ...args),
    clickButton: (text) =>
      click("return [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === arguments[0]) ?? null", text),
    clickToolbar: (label) => click("return window.__find.toolbarButton(arguments[0])", label),
    // Opens the menu of the button with this accessible name (within a project's group when given) and
    // chooses the item.
    async menu(label, itemId, project) {
      await click("return window.__find.byLabel(arguments[0], arguments[1])", label, project);
      await click("return window.__find.menuItem(arguments[0])", itemId);
    },
    async menuByText(label, text, project) {
      await click("return window.__find.byLabel(arguments[0], arguments[1])", label, project);
      await click("return window.__find.menuItemByText(arguments[0])", text);
    },
    // The items of the menu of this button, "!" marking disabled ones; the menu is closed again with Escape.
    async menuItems(label, project) {
      await click("return window.__find.byLabel(arguments[0], arguments[1])", label, project);
      const items = await waitFor(`const menu = document.querySelector('.fluent-flyout[role=menu]');
        return menu && [...menu.querySelectorAll('[role=menuitem]')].map((i) => (i.disabled ? '!' : '') + i.textContent);`);
      await keys("\uE00C");
      await waitFor("return !document.querySelector('.fluent-flyout[role=menu]')");
      return items;
    },
    // Right-clicks a document row with the real pointer (WebDriver's own right button ends in a left click)
    // and chooses from the menu that opens at the pointer.
    async contextMenu(name, itemId) {
      const point = await waitFor(
        `const box = window.__find.documentRow(arguments[0])?.getBoundingClientRect();
         return box && { x: box.left + box.width / 2, y: box.top + box.height / 2, innerHeight };`,
        [name],
      );
      const xid = await app.xWindow();
      const { stdout } = await xdotool("getwindowgeometry", xid);
      // The native menu bar sits above the web view.
      const above = Number(/Geometry: \d+x(\d+)/.exec(stdout)[1]) - point.innerHeight;
      await xdotool("mousemove", "--window", xid, String(Math.round(point.x)), String(Math.round(point.y + above)), "click", "3");
      await click("return document.querySelector(`.fluent-context-menu [data-item-id=\"${arguments[0]}\"]`)", itemId);
    },
    useTemplate: async (id) => {
      await ui.clickToolbar("Templates");
      await click("return document.querySelector(`.template-card[data-template-id=\"${arguments[0]}\"]`)", id);
    },
    selectDocument: (name) => click("return window.__find.documentRow(arguments[0])?.querySelector('.document-select')", name),
    // Replaces the search text as a user does: select all in the field, delete, type.
    search: async (text) => {
      await click("return document.querySelector('.sidebar-search input')");
      await chord(CONTROL, "a");
      await keys("\uE003");
      if (text !== "") await keys(text);
      await waitFor("return document.querySelector('.sidebar-search input').value === arguments[0]", [text]);
    },
    // Adds a line at the end of the source editor from the keyboard.
    typeLine: async (line) => {
      await click("return document.querySelector('.editor-pane .monaco-editor .view-lines')");
      await waitFor("return document.activeElement?.closest('.editor-pane .monaco-editor') != null");
      await chord(CONTROL, "\uE010");
      await keys(`\uE007${line}`);
    },
    // The name dialog as shown: heading, label, field, suffix, confirming button, and whether the field has
    // the focus with its whole text selected.
    nameDialog: () =>
      waitFor(`const d = document.querySelector('.name-dialog[role=dialog]');
        if (!d) return null;
        const field = d.querySelector('input');
        return { title: d.querySelector('.name-dialog-title').textContent, label: d.querySelector('label').textContent,
                 value: field.value, suffix: d.querySelector('.name-dialog-suffix')?.textContent ?? null,
                 ok: d.querySelector('.is-primary').textContent,
                 ready: document.activeElement === field && field.selectionStart === 0 && field.selectionEnd === field.value.length };`),
    // Checks the dialog, types a name over the selected text (or keeps it) and confirms with Enter.
    async answerNameDialog(expected, typed) {
      await waitFor("const f = document.querySelector('.name-dialog input'); return f && document.activeElement === f");
      assert.deepEqual(await ui.nameDialog(), { ...expected, ready: true });
      if (typed !== undefined) await keys(typed);
      await keys("\uE007");
      await waitFor("return !document.querySelector('.name-dialog')");
    },

    waitForSidebar: (expected) => settlesTo(() => app.execute("return window.__find.sidebar()"), expected),
    rowTooltip: (name) => app.execute("return window.__find.documentRow(arguments[0])?.querySelector('.document-select').title ?? null", name),
    footer: () => app.execute("return document.querySelector('.sidebar-footer').textContent"),
    notice: () => app.execute("return document.querySelector('.toolbar-notice')?.textContent ?? null"),
    editorTitle: () => app.execute("return document.querySelector('.editor-pane .pane-title').textContent"),
    // The stored document once its source contains `containing` (the workspace file is written shortly
    // after every change).
    storedDocument: async (name, containing = "") => {
      const deadline = Date.now() + 20000;
      for (;;) {
        const stored = await storedDocumentOf(app, name);
        if (stored?.source.includes(containing)) return stored;
        if (Date.now() > deadline) throw new Error(`the stored ${name} never held ${JSON.stringify(containing)}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    },
    // Waits until the stored document has these fields (a missing path reads as null).
    waitForStored: (name, expected) =>
      settlesTo(async () => {
        const stored = await storedDocumentOf(app, name);
        return Object.fromEntries(Object.keys(expected).map((key) => [key, stored?.[key] ?? null]));
      }, expected),

    // Native dialogs: answers for the next ones, and the questions asked since the last look.
    answerDialogs: (...answers) => app.bridge("automation_dialog_answers", { answers }),
    takeDialogs: () => app.execute("const asked = window.__dialogs; window.__dialogs = []; return asked;"),
    waitForDialogs: (count) => waitFor("return window.__dialogs.length >= arguments[0]", [count]),
  };
  return ui;
}

async function start() {
  const app = await launch();
  launched.push(app);
  await app.waitFor("return !!document.querySelector('.editor-pane .monaco-editor .view-line')", { timeoutMs: 60000 });
  await app.execute(PAGE_HELPERS);
  return { app, ui: driver(app) };
}

async function folder(name) {
  const dir = path.join(root, name);
  await rm(dir, { recursive: true, force: true });
  await mkdir(dir);
  return dir;
}

const newDialog = (language, value, extension) => ({
  title: `New ${language} document`,
  label: "Document name",
  value,
  suffix: `.${extension}`,
  ok: "Create",
});

test("New from the New menu and from every template offers unique names and opens the new document", async () => {
  const { ui } = await start();
  await ui.waitForSidebar([["default (1)", ["> Untitled · Mermaid · Not saved yet"]]]);
  assert.equal(await ui.footer(), "1 project • 1 document");

  // One per language from the New menu. Names clash regardless of extension, so each offers the next number.
  const languages = [
    ["mermaid", "Mermaid", "mmd"],
    ["plantuml", "PlantUML", "puml"],
    ["graphviz", "Graphviz", "dot"],
    ["d2", "D2", "d2"],
  ];
  const rows = ["Untitled · Mermaid · Not saved yet"];
  for (const [index, [language, label, extension]] of languages.entries()) {
    const offered = `Untitled ${index + 2}`;
    await ui.menu("New options", language);
    await ui.answerNameDialog(newDialog(label, offered, extension));
    rows.push(`${offered} · ${label} · Not saved yet`);
    await ui.waitForSidebar([[`default (${rows.length})`, rows.map((row, i) => (i === rows.length - 1 ? `> ${row}` : row))]]);
    assert.equal(await ui.editorTitle(), `${offered} ${label} source`);
    await ui.waitForStored(`${offered}.${extension}`, { language, source: samples[language], dirty: false, path: null });
  }
  assert.equal(await ui.footer(), "1 project • 5 documents");

  // The main part of New creates in the active document's language (D2 now); the typed name replaces
  // the offered one and a typed diagram extension gives way to the language's.
  // A name of only spaces cannot be confirmed.
  await ui.clickToolbar("New");
  await ui.waitFor("const f = document.querySelector('.name-dialog input'); return f && document.activeElement === f");
  await ui.keys("   \uE007");
  assert.deepEqual(
    await ui.execute("return [document.querySelector('.name-dialog input').value, document.querySelector('.name-dialog .is-primary').disabled]"),
    ["   ", true],
  );
  await ui.keys("\uE00C");
  await ui.waitFor("return !document.querySelector('.name-dialog')");
  assert.equal(await ui.footer(), "1 project • 5 documents");
  await ui.clickToolbar("New");
  await ui.answerNameDialog(newDialog("D2", "Untitled 6", "d2"), "Network.puml");
  await ui.waitFor("return document.querySelector('.editor-pane .pane-title-name').textContent === 'Network'");
  assert.equal(await ui.editorTitle(), "Network D2 source");
  assert.equal(await ui.rowTooltip("Network"), "Not saved to disk yet");
  await ui.waitForStored("Network.d2", { language: "d2", source: samples.d2 });

  // Every template, named in the dialog after the template; the document holds the template's text.
  const names = {
    "flow-basic": "Flowchart",
    "sequence-api": "API Sequence",
    architecture: "Architecture",
    state: "State Diagram",
    "d2-architecture": "System Architecture",
    "d2-sequence": "Request Sequence",
    "d2-data-model": "Data Model",
    "plantuml-sequence": "Service Sequence",
    "graphviz-architecture": "Graph Architecture",
  };
  const labels = { mermaid: ["Mermaid", "mmd"], plantuml: ["PlantUML", "puml"], graphviz: ["Graphviz", "dot"], d2: ["D2", "d2"] };
  for (const { id, language, source } of templates) {
    const [label, extension] = labels[language];
    await ui.useTemplate(id);
    await ui.waitFor("return !document.querySelector('.template-gallery')");
    await ui.answerNameDialog({
      title: `New document from “${names[id]}”`,
      label: "Document name",
      value: names[id],
      suffix: `.${extension}`,
      ok: "Create",
    });
    await ui.waitFor("return document.querySelector('.editor-pane .pane-title-name').textContent === arguments[0]", [names[id]]);
    assert.equal(await ui.editorTitle(), `${names[id]} ${label} source`);
    await ui.waitForStored(`${names[id]}.${extension}`, { language, source });
  }
  assert.equal(await ui.footer(), "1 project • 15 documents");

  // A template used a second time offers the next free name; cancelling the dialog creates nothing.
  await ui.useTemplate("d2-data-model");
  assert.equal((await ui.nameDialog()).value, "Data Model 2");
  await ui.clickButton("Cancel");
  await ui.waitFor("return !document.querySelector('.name-dialog')");
  assert.equal(await ui.footer(), "1 project • 15 documents");
  await ui.useTemplate("d2-data-model");
  await ui.answerNameDialog({
    title: "New document from “Data Model”",
    label: "Document name",
    value: "Data Model 2",
    suffix: ".d2",
    ok: "Create",
  });
  await ui.waitFor("return document.querySelector('.editor-pane .pane-title-name').textContent === 'Data Model 2'");
  assert.equal(await ui.footer(), "1 project • 16 documents");
  assert.deepEqual(await ui.takeDialogs(), [], "creating documents asks no native question");
});

test("Open reads a file as the language of its extension and reloads a file already open; Save and Save As write it", async () => {
  const { ui } = await start();
  const dir = await folder("files");
  const puml = path.join(dir, "flow.puml");
  const txt = path.join(dir, "notes.txt");
  await writeFile(puml, samples.plantuml);
  await writeFile(txt, "flowchart LR\n  notes --> chart");

  // A .puml opens as PlantUML and a .txt as Mermaid, each as a new saved document bound to its file.
  await ui.answerDialogs(puml);
  await ui.clickToolbar("Open");
  await ui.waitForSidebar([["default (2)", ["Untitled · Mermaid · Not saved yet", "> flow · PlantUML · Saved"]]]);
  await ui.answerDialogs(txt);
  await ui.clickToolbar("Open");
  await ui.waitForSidebar([
    ["default (3)", ["Untitled · Mermaid · Not saved yet", "flow · PlantUML · Saved", "> notes · Mermaid · Saved"]],
  ]);
  assert.equal(await ui.rowTooltip("flow"), puml);
  assert.equal(await ui.editorTitle(), "notes Mermaid source");
  await ui.waitForStored("notes.txt", { language: "mermaid", source: "flowchart LR\n  notes --> chart", path: txt });
  const opened = await ui.takeDialogs();
  assert.equal(opened.length, 2);
  assert.deepEqual(opened[0].args.filters, [
    { name: "Diagrams", extensions: ["d2", "mmd", "mermaid", "puml", "plantuml", "pu", "uml", "dot", "gv", "graphviz", "md", "txt"] },
  ]);

  // While the real open dialog is open, Open, Save and Save As wait with the tooltip Opening…; cancelling
  // it changes nothing.
  await ui.clickToolbar("Open");
  await ui.waitFor(`return ['Open', 'Save', 'Save As'].every((label) => {
    const button = window.__find.toolbarButton(label);
    return button.disabled && button.title === 'Opening…';
  })`);
  await answerFileChooser("Open File", ["key", "Escape"]);
  await ui.waitFor("return ['Open', 'Save', 'Save As'].every((label) => !window.__find.toolbarButton(label).disabled)");
  assert.equal(await ui.notice(), null);
  assert.equal(await ui.footer(), "1 project • 3 documents");
  await ui.takeDialogs();

  // Opening flow.puml again, with unsaved edits and a newer file on disk, asks first; "Keep editing" only
  // selects the document, edits kept; "Replace with file" reloads it instead of opening it twice.
  await ui.selectDocument("flow");
  assert.equal(await ui.execute("return document.querySelector('.toolbar .fluent-flyout-primary').title"), "New PlantUML document");
  await ui.typeLine("' edited");
  await ui.waitForSidebar([
    ["default (3)", ["Untitled · Mermaid · Not saved yet", "> flow · PlantUML · Unsaved changes •", "notes · Mermaid · Saved"]],
  ]);
  await ui.selectDocument("Untitled");
  const newer = "@startuml\nA -> B: changed on disk\n@enduml";
  await writeFile(puml, newer);
  await ui.answerDialogs(puml, "Keep editing");
  await ui.clickToolbar("Open");
  await ui.waitForSidebar([
    ["default (3)", ["Untitled · Mermaid · Not saved yet", "> flow · PlantUML · Unsaved changes •", "notes · Mermaid · Saved"]],
  ]);
  await ui.selectDocument("Untitled");
  await ui.answerDialogs(puml, "Replace with file");
  await ui.clickToolbar("Open");
  await ui.waitForSidebar([
    ["default (3)", ["Untitled · Mermaid · Not saved yet", "> flow · PlantUML · Saved", "notes · Mermaid · Saved"]],
  ]);
  await ui.waitForStored("flow.puml", { source: newer, dirty: false });
  const reopened = await ui.takeDialogs();
  assert.deepEqual(reopened.map((request) => request.args.message ?? request.command), [
    "dialog_open",
    "“flow.puml” has unsaved changes. Replace them with the file on disk?",
    "dialog_open",
    "“flow.puml” has unsaved changes. Replace them with the file on disk?",
  ]);

  // Save of a document without a file asks for one, suggesting diagram.mmd with the Mermaid filter.
  await ui.selectDocument("Untitled");
  const chart = path.join(dir, "chart.mmd");
  await ui.answerDialogs(chart);
  await ui.clickToolbar("Save");
  await ui.waitForSidebar([
    ["default (3)", ["> chart · Mermaid · Saved", "flow · PlantUML · Saved", "notes · Mermaid · Saved"]],
  ]);
  assert.equal(await readFile(chart, "utf8"), samples.mermaid);
  const [asked] = await ui.takeDialogs();
  assert.deepEqual(asked, {
    command: "dialog_save",
    args: { defaultPath: "diagram.mmd", filters: [{ name: "Mermaid", extensions: ["mmd"] }] },
  });
  assert.equal(await ui.rowTooltip("chart"), chart);
  assert.equal(await ui.notice(), null);

  // Save of a document with a file writes there without asking.
  await ui.typeLine("%% second line");
  await ui.waitFor("return document.body.querySelector('.toolbar-unsaved')?.textContent === 'Unsaved changes'");
  const edited = (await ui.storedDocument("chart.mmd", "%% second line")).source;
  assert.ok(edited.startsWith(samples.mermaid), edited);
  await ui.clickToolbar("Save");
  await ui.waitForSidebar([
    ["default (3)", ["> chart · Mermaid · Saved", "flow · PlantUML · Saved", "notes · Mermaid · Saved"]],
  ]);
  assert.equal(await readFile(chart, "utf8"), edited);
  assert.deepEqual(await ui.takeDialogs(), [], "a document with a file is saved without a dialog");

  // While the real save dialog is open, Open, Save and Save As wait with the tooltip Saving…; text typed
  // meanwhile is not in the file and keeps the document unsaved.
  const whileOpen = path.join(dir, "while-open.mmd");
  await ui.clickToolbar("Save As");
  await ui.waitFor(`return ['Open', 'Save', 'Save As'].every((label) => {
    const button = window.__find.toolbarButton(label);
    return button.disabled && button.title === 'Saving…';
  })`);
  await ui.typeLine("%% typed while saving");
  await ui.waitFor("return document.querySelector('.toolbar-unsaved') !== null");
  const typedMeanwhile = (await ui.storedDocument("chart.mmd", "%% typed while saving")).source;
  await answerFileChooser("Save File", ["key", "ctrl+a"], ["type", "--delay", "20", whileOpen], ["sleep", "0.6"], ["key", "Return"]);
  await ui.waitForSidebar([
    ["default (3)", ["> while-open · Mermaid · Unsaved changes •", "flow · PlantUML · Saved", "notes · Mermaid · Saved"]],
  ]);
  assert.equal(await readFile(whileOpen, "utf8"), edited);
  assert.ok(typedMeanwhile.startsWith(edited), typedMeanwhile);
  await ui.waitFor("return ['Open', 'Save', 'Save As'].every((label) => !window.__find.toolbarButton(label).disabled)");
  await ui.clickToolbar("Save");
  await ui.waitForSidebar([
    ["default (3)", ["> while-open · Mermaid · Saved", "flow · PlantUML · Saved", "notes · Mermaid · Saved"]],
  ]);
  assert.equal(await readFile(whileOpen, "utf8"), typedMeanwhile);
  await ui.takeDialogs();

  // Failures are notices: a file that is not UTF-8 opens nothing, a folder that does not exist saves nothing.
  const latin1 = path.join(dir, "latin1.mmd");
  await writeFile(latin1, Buffer.from([0x63, 0x61, 0x66, 0xe9]));
  await ui.answerDialogs(latin1);
  await ui.clickToolbar("Open");
  await ui.waitFor("return !!document.querySelector('.toolbar-notice')");
  assert.equal(await ui.notice(), "Could not open the document: stream did not contain valid UTF-8");
  await ui.typeLine("%% more");
  await ui.answerDialogs(path.join(dir, "missing", "x.mmd"));
  await ui.clickToolbar("Save As");
  await ui.waitFor("return document.querySelector('.toolbar-notice')?.textContent.startsWith('Could not save')");
  assert.equal(await ui.notice(), "Could not save the document: No such file or directory (os error 2)");
  await ui.waitForSidebar([
    ["default (3)", ["> while-open · Mermaid · Unsaved changes •", "flow · PlantUML · Saved", "notes · Mermaid · Saved"]],
  ]);
  assert.equal(await exists(path.join(dir, "missing")), false);
  await ui.clickToolbar("Save");
  await ui.waitForSidebar([
    ["default (3)", ["> while-open · Mermaid · Saved", "flow · PlantUML · Saved", "notes · Mermaid · Saved"]],
  ]);
  const saved = await readFile(whileOpen, "utf8");
  assert.ok(saved.includes("%% more"), saved);
  await ui.takeDialogs();

  // Save As suggests the current file; a name whose extension reopens as another language is written,
  // the document keeps its language, and the notice says so.
  const asPuml = path.join(dir, "flow-copy.puml");
  await ui.answerDialogs(asPuml);
  await ui.clickToolbar("Save As");
  await ui.waitFor("return !!document.querySelector('.toolbar-notice')");
  assert.equal(await ui.notice(), "Saved as “flow-copy.puml”. That extension reopens as PlantUML, not Mermaid.");
  assert.deepEqual(await ui.takeDialogs(), [
    { command: "dialog_save", args: { defaultPath: whileOpen, filters: [{ name: "Mermaid", extensions: ["mmd"] }] } },
  ]);
  await ui.waitForSidebar([
    ["default (3)", ["> flow-copy · Mermaid · Saved", "flow · PlantUML · Saved", "notes · Mermaid · Saved"]],
  ]);
  assert.equal(await readFile(asPuml, "utf8"), saved);
  assert.equal(await readFile(whileOpen, "utf8"), saved, "the old file stays as it was");
  await ui.waitForStored("flow-copy.puml", { language: "mermaid", path: asPuml, dirty: false });

  // Save As back to a Mermaid extension clears the notice; a cancelled Save As changes nothing.
  const back = path.join(dir, "flow-copy.mmd");
  await ui.answerDialogs(back);
  await ui.clickToolbar("Save As");
  await ui.waitFor("return document.querySelector('.toolbar-notice') === null");
  await ui.answerDialogs(null);
  await ui.clickToolbar("Save As");
  await ui.waitForDialogs(2);
  assert.equal((await ui.takeDialogs())[1].args.defaultPath, back);
  await ui.waitForStored("flow-copy.mmd", { path: back, dirty: false });
  assert.deepEqual((await readdir(dir)).sort(), ["chart.mmd", "flow-copy.mmd", "flow-copy.puml", "flow.puml", "latin1.mmd", "notes.txt", "while-open.mmd"]);
});

test("Rename renames the file on disk and reports a clash; Close asks only about unsaved changes", async () => {
  const { ui } = await start();
  const dir = await folder("rename");
  const puml = path.join(dir, "sequence.puml");
  await writeFile(puml, samples.plantuml);
  await writeFile(path.join(dir, "taken.puml"), "@startuml\n@enduml");
  await ui.answerDialogs(puml);
  await ui.clickToolbar("Open");
  await ui.waitForSidebar([["default (2)", ["Untitled · Mermaid · Not saved yet", "> sequence · PlantUML · Saved"]]]);

  const renameDialog = (value, suffix) => ({ title: "Rename document", label: "Document name", value, suffix, ok: "Rename" });

  // A bound document: its file is renamed in its folder, a typed diagram extension gives way to the language's.
  await ui.menu("sequence.puml options", "rename");
  await ui.answerNameDialog(renameDialog("sequence", ".puml"), "Checkout.dot");
  await ui.waitForSidebar([["default (2)", ["Untitled · Mermaid · Not saved yet", "> Checkout · PlantUML · Saved"]]]);
  const checkout = path.join(dir, "Checkout.puml");
  assert.equal(await ui.rowTooltip("Checkout"), checkout);
  assert.deepEqual((await readdir(dir)).sort(), ["Checkout.puml", "taken.puml"]);
  assert.equal(await readFile(checkout, "utf8"), samples.plantuml);

  // A name that another file of the folder has: the notice names it, nothing changes on disk or in the list.
  await ui.menu("Checkout.puml options", "rename");
  await ui.answerNameDialog(renameDialog("Checkout", ".puml"), "taken");
  await ui.waitFor("return !!document.querySelector('.toolbar-notice')");
  assert.equal(await ui.notice(), "Could not rename the file: taken.puml already exists in that folder.");
  await ui.waitForSidebar([["default (2)", ["Untitled · Mermaid · Not saved yet", "> Checkout · PlantUML · Saved"]]]);
  assert.deepEqual((await readdir(dir)).sort(), ["Checkout.puml", "taken.puml"]);
  assert.equal(await readFile(path.join(dir, "taken.puml"), "utf8"), "@startuml\n@enduml");

  // Keeping the name changes nothing; the next successful rename clears the notice.
  await ui.menu("Checkout.puml options", "rename");
  await ui.answerNameDialog(renameDialog("Checkout", ".puml"));
  assert.equal(await ui.notice(), "Could not rename the file: taken.puml already exists in that folder.");
  await ui.menu("Checkout.puml options", "rename");
  await ui.answerNameDialog(renameDialog("Checkout", ".puml"), "Payment");
  await ui.waitFor("return document.querySelector('.toolbar-notice') === null");
  assert.deepEqual((await readdir(dir)).sort(), ["Payment.puml", "taken.puml"]);
  await ui.waitForStored("Payment.puml", { path: path.join(dir, "Payment.puml"), language: "plantuml" });
  assert.equal(await ui.editorTitle(), "Payment PlantUML source");

  // A Mermaid document read from a .txt file: keeping its name gives the file the language's extension.
  const txt = path.join(dir, "legacy.txt");
  await writeFile(txt, samples.mermaid);
  await ui.answerDialogs(txt);
  await ui.clickToolbar("Open");
  await ui.menu("legacy.txt options", "rename");
  await ui.answerNameDialog(renameDialog("legacy", ".mmd"));
  const legacy = path.join(dir, "legacy.mmd");
  await ui.waitFor("return document.querySelector('.document-row.is-selected .document-select').title === arguments[0]", [legacy]);
  assert.deepEqual((await readdir(dir)).sort(), ["Payment.puml", "legacy.mmd", "taken.puml"]);

  // A file removed behind the program's back cannot be renamed; the document keeps its name and file.
  await rm(legacy);
  await ui.menu("legacy.mmd options", "rename");
  await ui.answerNameDialog(renameDialog("legacy", ".mmd"), "kept");
  await ui.waitFor("return !!document.querySelector('.toolbar-notice')");
  assert.equal(await ui.notice(), `Could not rename the file: ${legacy} no longer exists on disk.`);
  await ui.waitForSidebar([
    ["default (3)", ["Untitled · Mermaid · Not saved yet", "Payment · PlantUML · Saved", "> legacy · Mermaid · Saved"]],
  ]);
  await ui.menu("legacy.mmd options", "close");
  await ui.waitForSidebar([["default (2)", ["> Untitled · Mermaid · Not saved yet", "Payment · PlantUML · Saved"]]]);
  assert.equal(await ui.editorTitle(), "Untitled Mermaid source");
  await ui.selectDocument("Payment");

  // A document without a file just takes the name, through the row's context menu this time.
  await ui.contextMenu("Untitled", "rename");
  await ui.answerNameDialog(renameDialog("Untitled", ".mmd"), "Draft");
  await ui.waitForSidebar([["default (2)", ["Draft · Mermaid · Not saved yet", "> Payment · PlantUML · Saved"]]]);
  assert.deepEqual(
    (await ui.takeDialogs()).map((asked) => asked.command),
    ["dialog_open", "dialog_open"],
    "renaming and closing saved documents ask no native question",
  );

  // Closing a document without unsaved changes asks nothing and leaves its file alone (none here).
  await ui.typeLine("' unsaved");
  await ui.waitForSidebar([["default (2)", ["Draft · Mermaid · Not saved yet", "> Payment · PlantUML · Unsaved changes •"]]]);
  await ui.menu("Draft.mmd options", "close");
  await ui.waitForSidebar([["default (1)", ["> Payment · PlantUML · Unsaved changes •"]]]);
  assert.deepEqual(await ui.takeDialogs(), []);

  // With unsaved changes it asks; keeping them keeps the document, discarding closes it. The file stays.
  const question = {
    command: "dialog_message",
    args: {
      message: "“Payment.puml” has unsaved changes. Close it and discard them?",
      title: "Unsaved changes",
      kind: "warning",
      okLabel: "Discard and close",
      cancelLabel: "Keep editing",
    },
  };
  await ui.answerDialogs("Keep editing");
  await ui.menu("Payment.puml options", "close");
  await ui.waitForDialogs(1);
  assert.deepEqual(await ui.takeDialogs(), [question]);
  await sleep(300);
  await ui.waitForSidebar([["default (1)", ["> Payment · PlantUML · Unsaved changes •"]]]);

  await ui.answerDialogs("Discard and close");
  await ui.menu("Payment.puml options", "close");
  // The last document gone, a fresh sample takes its place.
  await ui.waitForSidebar([["default (1)", ["> Untitled · Mermaid · Not saved yet"]]]);
  assert.deepEqual(await ui.takeDialogs(), [question]);
  assert.equal(await readFile(path.join(dir, "Payment.puml"), "utf8"), samples.plantuml);
  assert.equal(await ui.footer(), "1 project • 1 document");
});

test("Projects: new, rename, move a document in, delete with the confirmation detail; search and footer counts", async () => {
  const { ui } = await start();
  const dir = await folder("projects");
  assert.deepEqual(await ui.menuItems("default options"), ["New document", "Rename project", "!Delete project"]);
  assert.deepEqual(await ui.menuItems("Untitled.mmd options"), ["Rename", "Close document"]);

  // New project from the Add menu: one new Mermaid document in it, made active.
  await ui.menu("Add", "project");
  await ui.answerNameDialog(
    { title: "New project", label: "Project name", value: "Untitled project", suffix: null, ok: "Create" },
    "Archive",
  );
  await ui.waitForSidebar([
    ["default (1)", ["Untitled · Mermaid · Not saved yet"]],
    ["Archive (1)", ["> Untitled · Mermaid · Not saved yet"]],
  ]);
  assert.equal(await ui.footer(), "2 projects • 2 documents");

  // New documents go to the active document's project: from the Add menu and from a project's own menu.
  await ui.menu("Add", "document");
  await ui.answerNameDialog(newDialog("Mermaid", "Untitled 2", "mmd"), "Plan");
  await ui.menu("default options", "new");
  await ui.answerNameDialog(newDialog("Mermaid", "Untitled 2", "mmd"), "Overview");
  await ui.waitForSidebar([
    ["default (2)", ["Untitled · Mermaid · Not saved yet", "> Overview · Mermaid · Not saved yet"]],
    ["Archive (2)", ["Untitled · Mermaid · Not saved yet", "Plan · Mermaid · Not saved yet"]],
  ]);

  // Rename the project; names need not be unique, and the move items follow the new name.
  await ui.menu("Archive options", "rename");
  await ui.answerNameDialog(
    { title: "Rename project", label: "Project name", value: "Archive", suffix: null, ok: "Rename" },
    "Old work",
  );
  await ui.waitFor("return !!window.__find.projectGroup('Old work')");

  // Move a saved PlantUML document from default into it; it stays active and keeps its file.
  const puml = path.join(dir, "queue.puml");
  await writeFile(puml, samples.plantuml);
  await ui.answerDialogs(puml);
  await ui.clickToolbar("Open");
  await ui.waitFor("return document.querySelector('.editor-pane .pane-title-name').textContent === 'queue'");
  assert.deepEqual((await ui.takeDialogs()).map((asked) => asked.command), ["dialog_open"]);
  await ui.menuByText("queue.puml options", "Move to “Old work”");
  await ui.waitForSidebar([
    ["default (2)", ["Untitled · Mermaid · Not saved yet", "Overview · Mermaid · Not saved yet"]],
    ["Old work (3)", ["Untitled · Mermaid · Not saved yet", "Plan · Mermaid · Not saved yet", "> queue · PlantUML · Saved"]],
  ]);
  assert.equal(await ui.footer(), "2 projects • 5 documents");

  // A project's New document is in the active document's language, here PlantUML; Escape cancels it.
  await ui.menu("default options", "new");
  assert.deepEqual(await ui.nameDialog(), { ...newDialog("PlantUML", "Untitled 2", "puml"), ready: true });
  await ui.keys("\uE00C");
  await ui.waitFor("return !document.querySelector('.name-dialog')");
  assert.equal(await ui.footer(), "2 projects • 5 documents");

  // The search matches file names (extension included) and language names, ignoring case.
  const searches = [
    ["PUML", ["Old work (1)", ["> queue · PlantUML · Saved"]], "1 matching • of 5"],
    ["plant", ["Old work (1)", ["> queue · PlantUML · Saved"]], "1 matching • of 5"],
    ["  untitled ", null, "2 matching • of 5"],
    ["mermaid", null, "4 matching • of 5"],
  ];
  for (const [text, onlyGroup, footer] of searches) {
    await ui.search(text);
    await ui.waitFor("return document.querySelector('.sidebar-footer').textContent === arguments[0]", [footer]);
    if (onlyGroup !== null) await ui.waitForSidebar([onlyGroup]);
  }
  await ui.search("no such diagram");
  await ui.waitForSidebar([]);
  assert.equal(await ui.footer(), "0 matching • of 5");
  assert.equal(await ui.execute("return document.querySelector('.sidebar-projects').textContent"), "No documents found");
  await ui.search("");
  assert.equal(await ui.footer(), "2 projects • 5 documents");

  // Deleting asks with the number of documents, and of unsaved ones when there are any.
  const deleteQuestion = (message) => ({
    command: "dialog_message",
    args: { message, title: "Unsaved changes", kind: "warning", okLabel: "Delete project", cancelLabel: "Keep editing" },
  });
  await ui.answerDialogs("Keep editing");
  await ui.menu("Old work options", "delete");
  await ui.waitForDialogs(1);
  assert.deepEqual(await ui.takeDialogs(), [deleteQuestion("Delete “Old work” and its 3 documents?")]);
  await sleep(300);
  assert.equal(await ui.footer(), "2 projects • 5 documents");

  await ui.typeLine("' unsaved");
  await ui.waitFor("return document.querySelector('.toolbar-unsaved')?.textContent === 'Unsaved changes'");
  await ui.answerDialogs("Delete project");
  await ui.menu("Old work options", "delete");
  await ui.waitForSidebar([["default (2)", ["> Untitled · Mermaid · Not saved yet", "Overview · Mermaid · Not saved yet"]]]);
  assert.deepEqual(await ui.takeDialogs(), [
    deleteQuestion("Delete “Old work” and its 3 document(s), 1 with unsaved changes?"),
  ]);
  assert.equal(await readFile(puml, "utf8"), samples.plantuml, "deleting a project leaves its files on disk");
  assert.equal(await ui.footer(), "1 project • 2 documents");

  // One document: the singular detail. An empty project goes without a question.
  await ui.menu("Add", "project");
  await ui.answerNameDialog(
    { title: "New project", label: "Project name", value: "Untitled project", suffix: null, ok: "Create" },
  );
  await ui.answerDialogs("Keep editing");
  await ui.menu("Untitled project options", "delete");
  await ui.waitForDialogs(1);
  assert.deepEqual(await ui.takeDialogs(), [deleteQuestion("Delete “Untitled project” and its 1 document?")]);
  await ui.menuByText("Untitled.mmd options", "Move to “default”", "Untitled project");
  await ui.waitForSidebar([
    ["default (3)", ["Untitled · Mermaid · Not saved yet", "Overview · Mermaid · Not saved yet", "> Untitled · Mermaid · Not saved yet"]],
    ["Untitled project (0)", []],
  ]);
  await ui.menu("Untitled project options", "delete");
  await ui.waitForSidebar([
    ["default (3)", ["Untitled · Mermaid · Not saved yet", "Overview · Mermaid · Not saved yet", "> Untitled · Mermaid · Not saved yet"]],
  ]);
  assert.deepEqual(await ui.takeDialogs(), []);
  assert.equal(await ui.footer(), "1 project • 3 documents");
});
