// Typing in the source editor: what the preview, the toolbar's status and its Export menu show while the
// user edits, with live rendering on and off, and how the preview draws each language's picture.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { readFile, stat, writeFile } from "node:fs/promises";
import path from "node:path";
import { launch, makeHome } from "./harness.mjs";
import { slowPlantUml } from "./diagramSources.mjs";
import { SHOWN_PICTURE } from "./mainWindow.mjs";
import { click, KEY, openFile, pressKeys, typeInto } from "./userInput.mjs";

const IMAGE_EXPORTS = ["svg", "png", "jpg", "pdf", "gif"];

// A class diagram whose layout takes PlantUML a few seconds, in the shell's worker, so that the page stays
// free for typing while it renders. Its last class is "Last": letters typed at that line's end rename it.
const slowClasses = slowPlantUml("editing").replace("@enduml", "class Last\n@enduml");

// Keys go to Monaco's text area, as typed on the keyboard.
const typeInEditor = (app, text) => typeInto(app, ".editor-pane .monaco-editor textarea", text);

// The source editor's text as it shows it (short documents only: Monaco draws the visible lines).
const EDITOR_TEXT = `[...document.querySelectorAll(".editor-pane .monaco-editor .view-line")]
  .sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top))
  .map((line) => line.textContent.replace(/\\u00a0/g, " ")).join("\\n")`;

const waitForEditorText = (app, text) =>
  app.waitFor(`return ${EDITOR_TEXT} === ${JSON.stringify(text)};`, { timeoutMs: 30000 }).catch(async () => {
    assert.equal(await app.execute(`return ${EDITOR_TEXT};`), text);
  });

// What the preview pane shows (a large picture's bitmap read as the SVG it was drawn from): "labels: A|B|…" for a picture, "error: …" for the error box, "" for an
// empty sheet.
const PREVIEW_STATE = `(() => {${SHOWN_PICTURE}
  const body = document.querySelector(".preview-pane .pane-body");
  const error = body?.querySelector(".render-error");
  if (error) return "error: " + error.querySelector("strong").textContent + "\\n" + error.querySelector("pre").textContent;
  const svg = shownPicture();
  if (!svg) return "";
  return "labels: " + [...svg.querySelectorAll("text")].map((t) => t.textContent.trim()).filter(Boolean).join("|");
})()`;

// From now on, every change of what the preview shows is recorded in window.previewStates.
async function recordPreview(app) {
  await app.execute(`
    window.previewStates = [${PREVIEW_STATE}];
    window.previewRecorder?.disconnect();
    window.previewRecorder = new MutationObserver(() => {
      const state = ${PREVIEW_STATE};
      if (state !== window.previewStates.at(-1)) window.previewStates.push(state);
    });
    window.previewRecorder.observe(document.querySelector(".preview-pane .pane-body"),
      { childList: true, subtree: true, characterData: true });`);
}

// Renders of one language run one after another; once a render asked for now has finished, every render
// the preview started before it has finished too.
async function settleRenders(app, language, source) {
  await app.evaluate(`
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    await window.tessalineTest.renderDiagram(args[0], args[1]);`, language, source);
}

const waitForPreview = (app, condition, timeoutMs = 60000) =>
  app.waitFor(`const state = ${PREVIEW_STATE}; return (${condition})(state) ? state : false;`, { timeoutMs });

// The ids of the Export menu's enabled items, in menu order; the menu is opened and closed again with Escape.
async function enabledExports(app) {
  await click(app, 'button[title="Export the rendered diagram"]');
  await app.waitFor('return !!document.querySelector(".fluent-flyout [data-item-id=svg]")');
  const items = await app.execute(
    'return [...document.querySelectorAll(".fluent-flyout [data-item-id]")].filter((b) => !b.disabled).map((b) => b.dataset.itemId);',
  );
  await pressKeys(app, KEY.escape);
  await app.waitFor('return !document.querySelector(".fluent-flyout")');
  return items;
}

// Export menu → SVG image, the save dialog answered with `file` (queued here unless `queued` already);
// resolves with the written text.
async function exportSvg(app, file, { queued = false } = {}) {
  if (!queued) await app.bridge("automation_dialog_answers", { answers: [file] });
  await click(app, 'button[title="Export the rendered diagram"]');
  await app.waitFor('return !!document.querySelector(".fluent-flyout [data-item-id=svg]:not([disabled])")');
  await click(app, ".fluent-flyout [data-item-id=svg]");
  const deadline = Date.now() + 15000;
  for (;;) {
    const written = await stat(file).then(() => true, () => false);
    if (written) return readFile(file, "utf8");
    if (Date.now() > deadline) throw new Error(`nothing was exported to ${file}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const notice = (app) => app.execute('return document.querySelector(".toolbar-notice")?.textContent ?? null;');
const labelOf = (state, prefix) => state.replace(/^labels: /, "").split("|").find((label) => label.startsWith(prefix));

let app;
before(async () => {
  app = await launch();
  await waitForPreview(app, "(s) => s.startsWith('labels: ')");
});
after(() => app?.close());

test("typing renders live; of three quick keystrokes only the last text's picture is shown and exported; the last picture stays meanwhile", async () => {
  const file = path.join(app.home.home, "classes.puml");
  await writeFile(file, slowClasses);
  await openFile(app, file, "@startuml");
  await waitForPreview(app, "(s) => s.includes('|Last')", 120000);
  assert.deepEqual(await enabledExports(app), ["source", ...IMAGE_EXPORTS]);

  await recordPreview(app);
  await typeInEditor(app, KEY.control + KEY.end); // to the end of "@enduml"
  await typeInEditor(app, KEY.arrowUp + KEY.end); // to the end of "class Last"
  // "Lastx" (seconds of layout), "Lastxy" (queued behind it), then Backspace back to "Lastx".
  await typeInEditor(app, `xy${KEY.backspace}`);
  await waitForPreview(app, "(s) => s.includes('|Lastx')", 120000);
  await settleRenders(app, "plantuml", `@startuml\nclass Settle${Date.now()}\n@enduml`);

  const states = await app.execute("return window.previewStates;");
  const shown = states.map((state) => (state.startsWith("labels: ") ? labelOf(state, "Last") : state));
  const story = shown.map((state) => state || "(rendering)").join(" → ");
  assert.equal(shown.at(-1), "Lastx", `the final text's picture stays: ${story}`);
  assert.ok(!shown.includes("Lastxy"), `an abandoned render was shown: ${story}`);
  assert.equal(shown.indexOf("Lastx"), shown.length - 1, `nothing replaced the final picture: ${story}`);
  assert.ok(!shown.includes(""), `the last picture stays while the typed text renders: ${story}`);
  assert.match(await app.execute('return document.querySelector(".toolbar").textContent;'), /Unsaved changes/);

  // What the shell kept as the last picture is the final text's too.
  const svg = await exportSvg(app, path.join(app.home.home, "typed.svg"));
  assert.match(svg, />Lastx</);
  assert.doesNotMatch(svg, /Lastxy/);
});

test("a syntax error shows the render error with the diagnostics and blocks image exports; valid text replaces it", async () => {
  const file = path.join(app.home.home, "small.mmd");
  await writeFile(file, "flowchart LR\n  Start --> Done");
  await openFile(app, file, "flowchart LR");
  await waitForPreview(app, "(s) => s === 'labels: Start|Done'");

  await typeInEditor(app, KEY.control + KEY.end);
  await typeInEditor(app, " -->");
  const broken = "flowchart LR\n  Start --> Done -->";
  const expected = await app.evaluate("return await window.tessalineTest.renderDiagram('mermaid', args[0]);", broken);
  const messages = expected.value.failure?.diagnostics.map((d) => d.message);
  assert.ok(messages?.length >= 1, `the text must fail to render: ${JSON.stringify(expected.value).slice(0, 300)}`);
  const errorState = await waitForPreview(app, "(s) => s.startsWith('error: ')", 30000);
  assert.equal(errorState, `error: Render error\n${messages.join("\n")}`);
  assert.deepEqual(await enabledExports(app), ["source"]);

  await typeInEditor(app, " Fixed");
  assert.equal(await waitForPreview(app, "(s) => s.startsWith('labels: ')", 30000), "labels: Start|Done|Fixed");
  assert.equal(await app.execute('return document.querySelectorAll(".render-error").length;'), 0);
  assert.deepEqual(await enabledExports(app), ["source", ...IMAGE_EXPORTS]);
});

test("each document keeps its text across switches; Undo reaches back to the switch only; a reload is one undoable edit", async () => {
  const alpha = path.join(app.home.home, "alpha.mmd");
  const beta = path.join(app.home.home, "beta.mmd");
  await writeFile(alpha, "flowchart LR\n  Alpha");
  await writeFile(beta, "flowchart LR\n  Beta");
  await openFile(app, alpha, "flowchart LR");
  await waitForEditorText(app, "flowchart LR\n  Alpha");
  await openFile(app, beta, "flowchart LR");
  await waitForEditorText(app, "flowchart LR\n  Beta");
  const select = (file) => click(app, `.document-select[title="${file}"]`);

  await select(alpha);
  await waitForEditorText(app, "flowchart LR\n  Alpha");
  await typeInEditor(app, KEY.control + KEY.end);
  await typeInEditor(app, " --> Typed");
  await waitForEditorText(app, "flowchart LR\n  Alpha --> Typed");
  await select(beta);
  await waitForEditorText(app, "flowchart LR\n  Beta");
  await select(alpha);
  await waitForEditorText(app, "flowchart LR\n  Alpha --> Typed");

  // One letter, then Undo twice: the letter goes, the typing from before the switch stays.
  await typeInEditor(app, KEY.control + KEY.end);
  await typeInEditor(app, "Q");
  await waitForEditorText(app, "flowchart LR\n  Alpha --> TypedQ");
  await typeInEditor(app, `${KEY.control}zz`);
  await waitForEditorText(app, "flowchart LR\n  Alpha --> Typed");

  // Opening the file again replaces the text once the user says so; Undo brings back what was typed.
  await writeFile(alpha, "flowchart LR\n  Reloaded");
  await app.bridge("automation_dialog_answers", { answers: [alpha, "Replace with file"] });
  await click(app, 'button[title="Open a diagram file"]');
  await waitForEditorText(app, "flowchart LR\n  Reloaded");
  await typeInEditor(app, `${KEY.control}z`);
  await waitForEditorText(app, "flowchart LR\n  Alpha --> Typed");
});

test("the preview draws every language's picture across the sheet's full width, in its own proportions", async () => {
  const cases = [
    // Mermaid caps its pictures at their natural width in an inline style.
    { name: "narrow.mmd", source: "flowchart LR\n  Tiny", marker: ">Tiny<" },
    // PlantUML sets its width and height in an inline style.
    { name: "narrow.puml", source: "@startuml\nAnna -> Bob\n@enduml", marker: ">Anna<" },
    { name: "narrow.dot", source: "digraph G { dotA -> dotB; }", marker: ">dotA<" },
    { name: "narrow.d2", source: "dtwoA -> dtwoB", marker: ">dtwoA<" },
  ];
  for (const { name, source, marker } of cases) {
    const file = path.join(app.home.home, name);
    await writeFile(file, source);
    await openFile(app, file, source.split("\n")[0]);
    const drawn = await app.waitFor(
      `const sheet = document.querySelector(".preview-sheet");
       const svg = sheet?.querySelector("svg");
       if (!svg || !svg.outerHTML.includes(${JSON.stringify(marker)})) return false;
       const style = getComputedStyle(sheet);
       const box = svg.getBoundingClientRect();
       const viewBox = svg.viewBox.baseVal;
       return { sheet: sheet.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
         width: box.width, height: box.height, proportional: (box.width * viewBox.height) / viewBox.width };`,
      { timeoutMs: 60000 },
    );
    assert.ok(Math.abs(drawn.width - drawn.sheet) <= 1, `${name}: drawn ${drawn.width} px wide on a sheet of ${drawn.sheet} px`);
    assert.ok(Math.abs(drawn.height - drawn.proportional) <= 1, `${name}: ${drawn.height} px high, not ${drawn.proportional}`);
  }
});

test("with live rendering off, typing keeps the picture and disables image exports until Render succeeds; another document still renders", async () => {
  const home = await makeHome();
  let first;
  let second;
  try {
    first = await launch({ home });
    await first.evaluate(`
      const { settingsStore } = window.tessalineTest;
      await settingsStore.saveSettingsNow({ ...settingsStore.loadSettings(), liveRender: false });`);
    await first.close();
    first = undefined;

    second = await launch({ home });
    await waitForPreview(second, "(s) => s.includes('|Linux')");
    await second.execute('document.querySelector(".preview-sheet svg").dataset.shownBeforeTyping = "yes";');
    await recordPreview(second);
    assert.deepEqual(await enabledExports(second), ["source", ...IMAGE_EXPORTS]);

    await typeInEditor(second, KEY.control + KEY.end);
    await typeInEditor(second, `${KEY.enter}H --> Zed`); // Enter keeps the line's indentation
    await second.waitFor('return document.querySelector(".toolbar").textContent.includes("Unsaved changes");');
    await settleRenders(second, "mermaid", `flowchart LR\n  settle${Date.now()} --> done`);
    assert.equal(
      await second.execute('return document.querySelector(".preview-sheet svg")?.dataset.shownBeforeTyping ?? null;'),
      "yes",
      "the picture from before typing is still shown",
    );
    assert.equal((await second.execute("return window.previewStates;")).length, 1, "nothing was rendered");
    assert.deepEqual(await enabledExports(second), ["source"]);

    // Pressing a disabled image export does nothing: no dialog, no file, no notice. The dialog answer
    // queued here is left for the export after Render.
    const target = path.join(home.home, "rendered.svg");
    await second.bridge("automation_dialog_answers", { answers: [target] });
    await click(second, 'button[title="Export the rendered diagram"]');
    await second.waitFor('return !!document.querySelector(".fluent-flyout [data-item-id=svg][disabled]")');
    await click(second, ".fluent-flyout [data-item-id=svg]");
    assert.equal(await second.execute('return !!document.querySelector(".fluent-flyout");'), true, "the menu stays open");
    await pressKeys(second, KEY.escape);
    assert.equal(await notice(second), null);
    assert.equal(await stat(target).then(() => true, () => false), false);

    await click(second, 'button[title="Render the current document"]');
    const rendered = await waitForPreview(second, "(s) => s.includes('|Zed')", 30000);
    assert.ok(rendered.includes("|Linux|"), rendered);
    assert.deepEqual(await enabledExports(second), ["source", ...IMAGE_EXPORTS]);
    assert.match(await exportSvg(second, target, { queued: true }), />Zed</);

    // Another document renders as soon as it becomes active, live rendering or not.
    const other = path.join(home.home, "other.mmd");
    await writeFile(other, "flowchart LR\n  Other");
    await openFile(second, other, "flowchart LR");
    assert.equal(await waitForPreview(second, "(s) => s === 'labels: Other'", 30000), "labels: Other");
  } finally {
    await first?.close();
    await second?.close();
    await home.remove();
  }
});
