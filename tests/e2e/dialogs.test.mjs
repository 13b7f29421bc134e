// The real GTK dialogs, answered from the keyboard the way a user would.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtemp, readFile, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { launch } from "./harness.mjs";

const run = promisify(execFile);
const xdotool = (...args) => run("xdotool", args, { timeout: 15000 });

let app;
let dir;
before(async () => {
  app = await launch();
  dir = await mkdtemp(path.join(tmpdir(), "tessaline-dialogs-"));
});
after(async () => {
  await app?.close();
  await rm(dir, { recursive: true, force: true });
});

// The chooser completes typed paths as they arrive; Return before that settles is swallowed.
const settleThenReturn = [["sleep", "0.6"], ["key", "Return"]];

// Waits for a visible window with this title, focuses it and types into it.
async function answerDialog(title, ...steps) {
  const { stdout } = await xdotool("search", "--sync", "--onlyvisible", "--name", `^${title}$`);
  const id = stdout.split("\n").filter(Boolean).at(-1);
  await xdotool("windowfocus", "--sync", id);
  await new Promise((r) => setTimeout(r, 300));
  for (const step of steps) await xdotool(...step);
}

test("Save As through the real GTK file chooser writes where the user typed", async () => {
  const target = path.join(dir, "typed by hand.svg");
  const [result] = await Promise.all([
    app.evaluate("return await window.tessalineTest.bridge.saveFileAs('<svg/>', 'svg');"),
    answerDialog("Save File", ["key", "ctrl+a"], ["type", "--delay", "20", target], ...settleThenReturn),
  ]);
  assert.deepEqual(result, { value: target });
  assert.equal(await readFile(target, "utf8"), "<svg/>");
});

test("Open through the real GTK file chooser reads the chosen diagram; Escape cancels with null", async () => {
  const source = path.join(dir, "flow.puml");
  await writeFile(source, "@startuml\nA -> B\n@enduml\n");
  const [opened] = await Promise.all([
    app.evaluate("return await window.tessalineTest.bridge.openDiagramFile();"),
    // Ctrl+L opens the location field before typing, as typing "/" would but without losing keys.
    answerDialog("Open File", ["key", "ctrl+l"], ["sleep", "0.3"], ["type", "--delay", "20", source], ...settleThenReturn),
  ]);
  // With the file's stamp as read: its size and modification time to the nanosecond.
  const { size, mtimeNs } = await stat(source, { bigint: true });
  const modified = `${mtimeNs / 1_000_000_000n}.${String(mtimeNs % 1_000_000_000n).padStart(9, "0")}`;
  assert.deepEqual(opened, { value: { path: source, content: "@startuml\nA -> B\n@enduml\n", stamp: { size: Number(size), modified } } });

  const [cancelled] = await Promise.all([
    app.evaluate("return await window.tessalineTest.bridge.openDiagramFile();"),
    answerDialog("Open File", ["key", "Escape"]),
  ]);
  assert.deepEqual(cancelled, { value: null });
});

test("the native message dialog answers true for its OK button only; Return keeps the work, as Escape does", async () => {
  const ask = `return await window.tessalineTest.bridge.confirmDialog("Discard the changes?",
      { title: "Unsaved changes", kind: "warning", okLabel: "Discard", cancelLabel: "Keep editing" });`;
  const [kept] = await Promise.all([app.evaluate(ask), answerDialog("Unsaved changes", ["key", "Return"])]);
  assert.deepEqual(kept, { value: false });
  const [accepted] = await Promise.all([app.evaluate(ask), answerDialog("Unsaved changes", ["key", "Tab"], ["key", "space"])]);
  assert.deepEqual(accepted, { value: true });
  const [dismissed] = await Promise.all([app.evaluate(ask), answerDialog("Unsaved changes", ["key", "Escape"])]);
  assert.deepEqual(dismissed, { value: false });

  // With a third button (Overwrite / Reload from disk / Cancel), Return still keeps the work.
  const choose = `return await window.tessalineTest.bridge.chooseDialog("Changed elsewhere.",
      { title: "Changed on disk", kind: "warning", okLabel: "Overwrite", otherLabel: "Reload from disk", cancelLabel: "Cancel" });`;
  const [cancelled] = await Promise.all([app.evaluate(choose), answerDialog("Changed on disk", ["key", "Return"])]);
  assert.deepEqual(cancelled, { value: "cancel" });
});
