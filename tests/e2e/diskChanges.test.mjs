// Another program changes the file of the open document: without edits the editor takes the new text at
// once (one edit that Undo takes back) and the picture follows; with edits the editor says so and keeps
// them, and Save asks before writing over the other program's change.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFile, rename, writeFile } from "node:fs/promises";
import path from "node:path";
import { launch, makeHome } from "./harness.mjs";
import { click, editorText, pressKeys, SHOWN_PICTURE, waitForEditorText } from "./mainWindow.mjs";
import { openFile } from "./userInput.mjs";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const pictureSays = (app, word) =>
  app.waitFor(`${SHOWN_PICTURE} return shownPicture()?.textContent.includes(${JSON.stringify(word)});`, { timeoutMs: 30000 });
const unsaved = (app) => app.execute('return document.querySelector(".toolbar").textContent.includes("Unsaved changes");');
const banner = (app) => app.execute('return document.querySelector(".editor-pane .disk-change")?.textContent ?? null;');

// The way editors save: a new file renamed over the old one.
async function saveElsewhere(file, text) {
  await writeFile(`${file}.other~`, text);
  await rename(`${file}.other~`, file);
}

test("a file changed elsewhere is taken in without edits, asked about with edits, and never overwritten unasked", async () => {
  const home = await makeHome();
  const app = await launch({ home });
  try {
    const file = path.join(home.home, "flow.mmd");
    const original = "flowchart LR\n  Original --> Text\n";
    await writeFile(file, original);
    await openFile(app, file, "flowchart LR");
    await pictureSays(app, "Original");

    const theirs = "flowchart LR\n  Changed --> Elsewhere\n";
    await saveElsewhere(file, theirs);
    await waitForEditorText(app, theirs);
    await pictureSays(app, "Changed");
    assert.equal(await unsaved(app), false, "the document matches its file");
    assert.equal(await banner(app), null);

    // One edit: Undo brings back the text from before it (and the document now differs from its file).
    await click(app, ".editor-pane .monaco-editor .view-lines");
    await pressKeys(app, ["Control", "z"]);
    await waitForEditorText(app, original);
    await app.waitFor('return document.querySelector(".toolbar").textContent.includes("Unsaved changes");');

    // Changed again elsewhere, now under unsaved edits: they stay, and the editor says what happened.
    const third = "flowchart LR\n  Third --> Version\n";
    await saveElsewhere(file, third);
    await app.waitFor('return !!document.querySelector(".editor-pane .disk-change");');
    assert.match(await banner(app), /“flow\.mmd” was changed on disk by another program\..*Reload from disk/);
    assert.equal(await editorText(app), original);

    // Save asks; Cancel writes nothing.
    await app.bridge("automation_dialog_answers", { answers: ["Cancel"] });
    await click(app, 'button[title="Save"]');
    await sleep(1500);
    assert.equal(await readFile(file, "utf8"), third);
    assert.equal(await unsaved(app), true);

    // Overwrite writes this version, and a later save of it asks nothing more.
    await app.bridge("automation_dialog_answers", { answers: ["Overwrite"] });
    await click(app, 'button[title="Save"]');
    await app.waitFor('return !document.querySelector(".toolbar").textContent.includes("Unsaved changes");');
    assert.equal(await readFile(file, "utf8"), original);
    assert.equal(await banner(app), null);
    await click(app, ".editor-pane .monaco-editor .view-lines");
    await pressKeys(app, ["Control", "End"], "  Text --> More");
    await app.waitFor('return document.querySelector(".toolbar").textContent.includes("Unsaved changes");');
    await click(app, 'button[title="Save"]');
    await app.waitFor('return !document.querySelector(".toolbar").textContent.includes("Unsaved changes");');
    assert.equal(await readFile(file, "utf8"), `${original}  Text --> More`);

    // Changed elsewhere under new edits, then "Reload from disk" in the editor takes the file's text.
    await click(app, ".editor-pane .monaco-editor .view-lines");
    await pressKeys(app, ["Control", "End"], "  More --> Mine");
    await app.waitFor('return document.querySelector(".toolbar").textContent.includes("Unsaved changes");');
    assert.equal(await banner(app), null, "the earlier change was answered by the save");
    await saveElsewhere(file, third);
    await app.waitFor('return !!document.querySelector(".editor-pane .disk-change button");');
    await click(app, ".editor-pane .disk-change button");
    await waitForEditorText(app, third);
    await pictureSays(app, "Third");
    assert.equal(await unsaved(app), false);
  } finally {
    await app.close();
    await home.remove();
  }
});
