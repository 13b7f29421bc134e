// Pictures with very long labels: WebKit lays out one long run of SVG text in a time that grows with the
// square of its length, so a label of 200,000 characters would hold the window for minutes. The preview
// shows such a label cut short and keeps answering; a long label that needs no cutting looks as rendered.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { writeFile } from "node:fs/promises";
import path from "node:path";
import { launch } from "./harness.mjs";
import { wideLabelGraphviz } from "./diagramSources.mjs";
import { click, KEY, openFile, pressKeys, tapKey, typeInto } from "./userInput.mjs";

// A frozen page would not answer for minutes; on a busy machine an answer can take a second or two.
const ANSWER_MS = 5000;

let app;
before(async () => {
  app = await launch();
  await app.waitFor('return !!document.querySelector(".preview-sheet svg");', { timeoutMs: 30000 });
});
after(() => app?.close());

// Lays the picture in `selector` out, waits for two frames (one painted with it) and answers with its
// labels; fails when the page takes longer than ANSWER_MS to do so.
async function labelsAnsweringSoon(selector) {
  const started = Date.now();
  const answer = await app.evaluate(
    `const svg = document.querySelector(args[0]);
     svg.getBoundingClientRect();
     await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
     return [...svg.querySelectorAll("text")].map((text) => text.textContent);`,
    selector,
  );
  const took = Date.now() - started;
  assert.ok(took < ANSWER_MS, `the page answered after ${took} ms`);
  return answer.value;
}

// Waits for two frames (one painted with what is shown now); fails when the page takes longer than
// ANSWER_MS to get there.
async function paintedSoon() {
  const started = Date.now();
  await app.evaluate("await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));");
  const took = Date.now() - started;
  assert.ok(took < ANSWER_MS, `the page answered after ${took} ms`);
}

// The labels of the newest picture the render host drew, as its SVG holds them.
const NEWEST_LABELS = `return [...new DOMParser().parseFromString(window.tessalineTest.lastRenderedSvg(), "image/svg+xml")
  .querySelectorAll("text")].map((text) => text.textContent);`;

async function openDiagram(name, source) {
  const file = path.join(app.home.home, name);
  await writeFile(file, source);
  await openFile(app, file, source.split("\n")[0].slice(0, 20));
}

test("a label of 200,000 characters: the window keeps answering, the label is cut short and said to be, typing works", async () => {
  const source = wideLabelGraphviz(200000);
  await openDiagram("wide-label.dot", source);
  await app.waitFor('return !!document.querySelector(".preview-pane .preview-note");', { timeoutMs: 60000 });

  // A picture this large is shown as the bitmap the render host drew of it, with the label cut there too.
  assert.equal(await app.execute('return !!document.querySelector(".preview-sheet img.preview-raster");'), true);
  await paintedSoon();
  assert.equal(
    await app.execute('return document.querySelector(".preview-note").textContent;'),
    await app.execute('return window.tessalineTest.translate("preview.longLabelsCut");'),
  );

  // Typing still works: a second node typed before the closing brace is drawn beside the cut label.
  const editor = ".editor-pane .monaco-editor textarea";
  await typeInto(app, editor, KEY.control + KEY.end);
  await tapKey(app, KEY.backspace, 2);
  await typeInto(app, editor, " typed }");
  await app.waitFor(`${NEWEST_LABELS.replace("return ", "const labels = ")}; return labels.includes("typed");`, { timeoutMs: 60000 });
  await paintedSoon();
  assert.equal(await app.execute('return !!document.querySelector(".preview-note") && !!document.querySelector(".preview-sheet img.preview-raster");'), true);

  // The large preview shows the same, at the size the picture's own attributes give.
  await click(app, 'button[aria-label="Expand preview"]');
  await app.waitFor('return !!document.querySelector(".expanded-content svg");', { timeoutMs: 10000 });
  assert.deepEqual(await labelsAnsweringSoon(".expanded-content svg"), [`${"x".repeat(1000)}…`, "typed"]);
  const shown = await app.execute(`return { note: !!document.querySelector(".expanded-note"),
    rendered: new DOMParser().parseFromString(window.tessalineTest.lastRenderedSvg(), "image/svg+xml").documentElement.getAttribute("width"),
    natural: document.querySelector(".expanded-content").style.width };`);
  assert.equal(shown.note, true);
  assert.ok(Number.parseFloat(shown.rendered) > 1000000, `a picture ${shown.rendered} wide`);
  assert.equal(shown.natural, `${Number.parseFloat(shown.rendered)}px`);
  await pressKeys(app, KEY.escape);
  await app.waitFor('return !document.querySelector(".expanded-preview");');
});

test("a long label that needs no cutting is drawn in pieces where the renderer's one run would be, its link kept", async () => {
  const words = Array.from({ length: 40 }, (_, i) => `word${i}`).join(" ");
  const source = `digraph {\n  a [label="${words}", URL="https://example.com/docs"]\n}\n`;
  await openDiagram("long-words.dot", source);
  await app.waitFor(`const svg = document.querySelector(".preview-sheet svg");
    return !!svg && svg.querySelector("text")?.textContent === ${JSON.stringify(words)};`, { timeoutMs: 30000 });

  // The renderer's own SVG in a second sheet beside the preview's, as the preview used to show it.
  const { value: drawn } = await app.evaluate(
    `const rendered = await window.tessalineTest.renderDiagram("graphviz", args[0], { sanitize: true, links: "allow" });
     const sheet = document.createElement("div");
     sheet.className = "preview-sheet";
     sheet.innerHTML = rendered.svg;
     document.querySelector(".preview-canvas").append(sheet);
     const box = (text) => { const b = text.getBBox(); return [b.x, b.y, b.width, b.height].map((v) => Math.round(v * 10) / 10); };
     const shown = document.querySelector(".preview-sheet svg text");
     const result = { shown: box(shown), rendered: box(sheet.querySelector("text")), pieces: shown.querySelectorAll("tspan").length,
       note: !!document.querySelector(".preview-note"), link: !!shown.closest("a[data-diagram-link]") };
     sheet.remove();
     return result;`,
    source,
  );
  assert.ok(drawn.pieces >= 3, `${drawn.pieces} pieces`);
  assert.deepEqual(drawn.shown, drawn.rendered);
  assert.equal(drawn.note, false);
  assert.equal(drawn.link, true);
});
