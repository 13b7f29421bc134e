// The native menu and the keyboard: real key presses from the X server (not WebDriver's, which skip GTK)
// reach the page before the menu's shortcuts, so the source editor and text fields keep their own editing
// keys; Ctrl+Comma opens the settings panel; the menu's labels follow the interface language.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { launch } from "./harness.mjs";
import { chooseFromMenu, click, editorText, waitForEditorText } from "./mainWindow.mjs";

const run = promisify(execFile);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Key chords and text typed on the X keyboard into the focused window, as a user types them.
const keys = async (...chords) => {
  await run("xdotool", ["key", "--delay", "40", ...chords]);
  await pause(150);
};
const typeText = async (text) => {
  await run("xdotool", ["type", "--delay", "40", text]);
  await pause(150);
};

const fieldValue = (app) => app.execute("return document.querySelector('.name-dialog-input')?.value ?? null;");
const menuLabels = async (app) => (await app.bridge("automation_menu_labels", {})).value;

let app;
let original;
before(async () => {
  app = await launch();
  await app.waitFor("return !!document.querySelector('.editor-pane .monaco-editor .view-lines')", { timeoutMs: 30000 });
  await run("xdotool", ["windowfocus", "--sync", await app.xWindow()]);
  original = await editorText(app);
});
after(() => app?.close());

async function focusEditorEnd() {
  await click(app, ".editor-pane .monaco-editor .view-lines");
  await app.waitFor("return !!document.activeElement?.closest('.editor-pane .monaco-editor')");
  await keys("ctrl+End");
}

// Waits until the editor's text passes the check; resolves with it.
async function editorShows(check, what) {
  for (let i = 0; ; i += 1) {
    const text = await editorText(app);
    if (check(text)) return text;
    if (i === 100) assert.fail(`the editor shows ${JSON.stringify(text)}, expected ${what}`);
    await pause(100);
  }
}

test("Ctrl+Z undoes the editor's own last edit, Ctrl+Shift+Z redoes it, and typing goes on afterwards", async () => {
  await focusEditorEnd();
  await keys("Return");
  await typeText("first");
  // The editor indents the new line like the one before.
  const first = await editorShows((text) => text.startsWith(`${original}\n`) && text.endsWith("first"), "a first line");

  // The editor's undo, which knows its own text (the web view's undo would leave it as it is).
  await keys("ctrl+z");
  await editorShows((text) => text.startsWith(original) && !text.includes("first"), "the word undone");
  await keys("ctrl+shift+z");
  await waitForEditorText(app, first);

  // Shortcut keys the page let through do not disturb the keys that follow.
  await keys("ctrl+c", "ctrl+a", "End", "ctrl+End", "Return");
  await typeText("second");
  await editorShows((text) => text.startsWith(`${first}\n`) && text.endsWith("second"), "a second line");
});

test("Ctrl+C and Ctrl+V copy and paste in the editor and in a text field", async () => {
  await focusEditorEnd();
  await keys("shift+Home", "ctrl+c"); // the last line
  const copied = (await editorText(app)).split("\n").at(-1).trim();

  await chooseFromMenu(app, 'button.fluent-flyout-toggle[aria-label="New options"]', "New", "mermaid");
  await app.waitFor("return document.activeElement?.classList.contains('name-dialog-input')");
  await keys("ctrl+a", "ctrl+v");
  assert.equal(await fieldValue(app), copied);

  await keys("ctrl+a", "BackSpace");
  await typeText("from the field");
  await keys("ctrl+a", "ctrl+x");
  assert.equal(await fieldValue(app), "");
  await keys("ctrl+v", "Home", "ctrl+Right", "shift+ctrl+Right", "ctrl+c", "End", "ctrl+v");
  assert.equal(await fieldValue(app), "from the field the");
  await keys("Escape");
  await app.waitFor("return !document.querySelector('.name-dialog')");

  await focusEditorEnd();
  await keys("Return", "ctrl+v");
  await editorShows((text) => /^\s*the$/.test(text.split("\n").at(-1)), "the pasted word on the last line");
});

test("Ctrl+Comma opens the settings panel, also while another panel is open", async () => {
  await focusEditorEnd();
  await keys("ctrl+comma");
  await app.waitFor("return !!document.querySelector('.settings-dialog')");

  await keys("Escape");
  await click(app, 'button[title="Templates"]');
  await app.waitFor("return !!document.querySelector('.template-gallery')");
  await keys("ctrl+comma");
  await app.waitFor("return !!document.querySelector('.settings-dialog') && !document.querySelector('.template-gallery')");
});

test("the menu bar follows the interface language; an unknown code gives English", async () => {
  const english = await menuLabels(app);
  assert.deepEqual(english.map((submenu) => submenu.title), ["File", "Edit", "Window", "Help"]);

  // What the page does when the user picks another interface language.
  await app.execute("window.tessalineTest.applyUiLanguage('ja');");
  let labels;
  for (let i = 0; i < 50; i += 1) {
    labels = await menuLabels(app);
    if (labels[0].title !== "File") break;
    await pause(100);
  }
  assert.deepEqual(labels, [
    { title: "ファイル", items: ["環境設定", "-", "ウインドウを閉じる", "Tessalineを終了"] },
    { title: "編集", items: ["元に戻す", "やり直す", "-", "切り取り", "コピー", "貼り付け", "すべてを選択"] },
    { title: "ウインドウ", items: ["しまう", "拡大/縮小", "ウインドウを閉じる"] },
    { title: "ヘルプ", items: ["公式サイト", "-", "Tessalineについて"] },
  ]);

  const relabel = await app.bridge("set_menu_language", { language: "xx" });
  assert.equal(relabel.error, undefined);
  assert.deepEqual(await menuLabels(app), english);
});
