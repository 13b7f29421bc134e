// Exports from the Export menu of the real program, each written file decoded and checked: the raster's
// size and where the picture sits in it, the PDF page box, the GIF's frames and palette, the exact texts,
// cancelling, failures and the refusal while the preview is not current.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { readFile, stat, writeFile } from "node:fs/promises";
import path from "node:path";
import { promisify } from "node:util";
import { launch } from "./harness.mjs";
import { sizedGraphviz } from "./diagramSources.mjs";
import { decodePng } from "./png.mjs";
import { chooseFromMenu, pressKeys, typeAtEndOfEditor } from "./mainWindow.mjs";
import { click, KEY, openFile, typeInto } from "./userInput.mjs";

const run = promisify(execFile);
const EXPORT_BUTTON = 'button[title="Export the rendered diagram"]';

const exists = (file) => stat(file).then(() => true, () => false);
const notice = (app) => app.execute('return document.querySelector(".toolbar-notice")?.textContent ?? null;');
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Export menu → the item of `format`, the save dialog answered with `answer` (a path, or null to cancel).
async function chooseExport(app, format, answer) {
  await app.bridge("automation_dialog_answers", { answers: [answer] });
  await click(app, EXPORT_BUTTON);
  await app.waitFor(`return !!document.querySelector(".fluent-flyout [data-item-id=${format}]:not([disabled])")`);
  await click(app, `.fluent-flyout [data-item-id=${format}]`);
}

// Resolves with the file's bytes once the export has written it.
async function exported(app, format, file) {
  await chooseExport(app, format, file);
  const deadline = Date.now() + 60000;
  while (!(await exists(file))) {
    if (Date.now() > deadline) throw new Error(`nothing was exported to ${file}; notice: ${await notice(app)}`);
    await pause(100);
  }
  return readFile(file);
}

// Opens a Graphviz picture of that size and waits until the preview shows it.
async function showDiagram(app, width, height) {
  const file = path.join(app.home.home, `sized-${width}x${height}.dot`);
  await writeFile(file, sizedGraphviz(width, height, `Box ${width}`));
  await openFile(app, file, "digraph {");
  await app.waitFor(
    `const svg = document.querySelector(".preview-pane .preview-sheet svg");
     return !!svg && svg.textContent.includes(${JSON.stringify(`Box ${width}`)});`,
    { timeoutMs: 60000 },
  );
  return file;
}

const target = (app, name) => path.join(app.home.home, name);

async function pdfPage(file) {
  const { stdout } = await run("pdfinfo", [file]);
  const pages = Number(/^Pages:\s+(\d+)/m.exec(stdout)?.[1]);
  const [, width, height] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(stdout) ?? [];
  return { pages, width: Number(width), height: Number(height) };
}

async function identify(file, format) {
  const { stdout } = await run("identify", ["-format", format, file]);
  return stdout.trim().split("\n");
}

let app;
before(async () => {
  app = await launch();
});
after(() => app?.close());

test("a 300 × 200 diagram exports a 1600 × 1200 raster with the picture in its top-left 600 × 400", async () => {
  await showDiagram(app, 300, 200);

  const png = decodePng(await exported(app, "png", target(app, "small.png")));
  assert.deepEqual([png.width, png.height], [1600, 1200]);
  // The white background of the preview covers the picture; nothing is drawn beyond it.
  for (const [x, y] of [[2, 2], [597, 2], [2, 397], [597, 397], [300, 200]]) {
    assert.equal(png.alpha(x, y), 255, `the picture covers (${x}, ${y})`);
  }
  for (const [x, y] of [[603, 2], [2, 403], [603, 403], [1000, 100], [100, 1000], [1599, 1199]]) {
    assert.equal(png.alpha(x, y), 0, `(${x}, ${y}) stays transparent`);
  }
  assert.ok(png.coloursIn({ left: 0, top: 0, width: 600, height: 400 }) > 2, "the picture is drawn, not a blank");

  const jpg = target(app, "small.jpg");
  await exported(app, "jpg", jpg);
  assert.deepEqual(await identify(jpg, "%m %w %h\n"), ["JPEG 1600 1200"]);

  const gif = target(app, "small.gif");
  await exported(app, "gif", gif);
  const frames = await identify(gif, "%m %w %h %k\n");
  assert.equal(frames.length, 1, `one frame: ${frames.join(", ")}`);
  const [kind, width, height, colours] = frames[0].split(" ");
  assert.deepEqual([kind, width, height], ["GIF", "1600", "1200"]);
  assert.ok(Number(colours) >= 2 && Number(colours) <= 256, `${colours} colours`);

  const pdf = target(app, "small.pdf");
  await exported(app, "pdf", pdf);
  const page = await pdfPage(pdf);
  assert.equal(page.pages, 1);
  assert.ok(Math.abs(page.width - 2133.33) < 0.5 && Math.abs(page.height - 1600) < 0.5, JSON.stringify(page));
  assert.equal(await notice(app), null);
});

test("a 2000 × 900 diagram gives a 4000 × 1800 PNG and a landscape page; a 500 × 1500 one a portrait page", async () => {
  await showDiagram(app, 2000, 900);
  const png = decodePng(await exported(app, "png", target(app, "wide.png")));
  assert.deepEqual([png.width, png.height], [4000, 1800]);
  assert.equal(png.alpha(3990, 1790), 255);
  await exported(app, "pdf", target(app, "wide.pdf"));
  const wide = await pdfPage(target(app, "wide.pdf"));
  assert.equal(wide.pages, 1);
  assert.ok(wide.width > wide.height, `landscape: ${JSON.stringify(wide)}`);
  assert.ok(Math.abs(wide.width - 5333.33) < 0.5 && Math.abs(wide.height - 2400) < 0.5, JSON.stringify(wide));

  await showDiagram(app, 500, 1500);
  await exported(app, "pdf", target(app, "tall.pdf"));
  const tall = await pdfPage(target(app, "tall.pdf"));
  assert.ok(tall.width < tall.height, `portrait: ${JSON.stringify(tall)}`);
  assert.ok(Math.abs(tall.width - 2133.33) < 0.5 && Math.abs(tall.height - 4000) < 0.5, JSON.stringify(tall));
});

test("the SVG file is the picture rendered with the chosen background; the source file holds unsaved edits", async () => {
  const file = await showDiagram(app, 320, 240);
  await chooseFromMenu(app, 'button[title="Preview background"]', "Background", "black");
  await app.waitFor(
    `const svg = document.querySelector(".preview-pane .preview-sheet svg");
     return !!svg && svg.outerHTML.includes("#000000");`,
    { timeoutMs: 30000 },
  );
  const source = sizedGraphviz(320, 240, "Box 320");
  // The same render the preview asked for: the default appearance and diagram theme, the black background.
  const { value: expected } = await app.evaluate(
    `const settings = window.tessalineTest.start.initial.settings;
     const options = { theme: settings.theme, background: "black", graphvizTheme: settings.mermaidTheme, links: "allow" };
     return (await window.tessalineTest.renderDiagram("graphviz", args[0], options)).svg;`,
    source,
  );
  const svg = (await exported(app, "svg", target(app, "picture.svg"))).toString("utf8");
  assert.equal(svg, expected);
  assert.match(svg, /#000000/);

  // An edit not yet saved is part of the exported source, whatever the file on disk says.
  await typeInto(app, ".editor-pane .monaco-editor textarea", KEY.control + KEY.end);
  await typeInto(app, ".editor-pane .monaco-editor textarea", "// edited");
  const text = (await exported(app, "source", target(app, "copy.dot"))).toString("utf8");
  assert.equal(text, `${source}// edited`);
  assert.equal(await readFile(file, "utf8"), source);
});

test("cancelling writes nothing and clears the notice; a failed write names the format and the reason", async () => {
  await showDiagram(app, 300, 200);
  await chooseExport(app, "png", path.join(app.home.home, "missing-folder", "out.png"));
  await app.waitFor("return !!document.querySelector('.toolbar-notice')", { timeoutMs: 30000 });
  assert.match(await notice(app), /^Could not export PNG: .+/);

  const names = await run("ls", [app.home.home]);
  await chooseExport(app, "gif", null);
  await app.waitFor("return !document.querySelector('.toolbar-notice')", { timeoutMs: 30000 });
  assert.equal((await run("ls", [app.home.home])).stdout, names.stdout);
});

test("the pipeline's own failures carry their messages: an SVG that is no picture", async () => {
  const message = await app.evaluate(`
    const kit = await window.tessalineTest.loadExportKit();
    return kit.rasterizeSvg("<svg xmlns='http://www.w3.org/2000/svg'><g>").then(() => "loaded", (e) => e.message);`);
  assert.equal(message.value, "The rendered SVG could not be converted to an image.");
});

// Last: the dialog answer queued here is never taken.
test("an image export while the preview is not current shows the render notice and writes nothing", async () => {
  await showDiagram(app, 300, 200);
  await typeAtEndOfEditor(app, "");
  await pressKeys(app, ["Control", "Home"], "x"); // "xdigraph" is no graph
  await app.waitFor("return !!document.querySelector('.preview-pane .render-error')", { timeoutMs: 30000 });

  const file = target(app, "refused.png");
  await app.bridge("automation_dialog_answers", { answers: [file] });
  await click(app, EXPORT_BUTTON);
  await app.waitFor('return !!document.querySelector(".fluent-flyout [data-item-id=png][disabled]")');
  // The menu item is disabled; its own handler, called past the disabled state, still refuses.
  await app.execute(`const item = document.querySelector(".fluent-flyout [data-item-id=png]");
    const props = Object.entries(item).find(([key]) => key.startsWith("__reactProps"))[1];
    props.onClick({ preventDefault() {}, stopPropagation() {}, currentTarget: item, target: item });`);
  await app.waitFor("return !!document.querySelector('.toolbar-notice')");
  assert.equal(await notice(app), "Render the current document successfully before exporting.");
  await pause(500);
  assert.equal(await exists(file), false);
});
