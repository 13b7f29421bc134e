// The large preview over the workspace: fitting, zooming and panning with the mouse, the wheel and the
// keyboard, and links that open in the browser only when clicked, not when dragged.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { writeFile } from "node:fs/promises";
import path from "node:path";
import { launch } from "./harness.mjs";
import { click, KEY, mouse, moveTo, openFile, press, pressKeys, release, tapKey, typeInto, xWheel } from "./userInput.mjs";

const DOCS = "https://example.com/docs";

// One Graphviz box of `width` × `height` points that links to the docs; the SVG's size is exactly that.
const boxDiagram = (width, height) =>
  `digraph G { graph [pad=0, margin=0]; node [shape=box, fixedsize=true, width=${width / 72}, height=${height / 72}, URL="${DOCS}"]; box; }\n`;

// What the large preview shows: the scale label, the content's scale and its top-left corner in stage
// pixels, and the stage's size and place in the viewport. Null while it is closed.
const VIEW = `(() => {
  const stage = document.querySelector(".expanded-stage");
  const content = document.querySelector(".expanded-content");
  if (!stage || !content) return null;
  const s = stage.getBoundingClientRect();
  const c = content.getBoundingClientRect();
  return { label: document.querySelector(".expanded-scale").textContent, scale: c.width / content.offsetWidth,
    x: c.left - s.left, y: c.top - s.top, natW: content.offsetWidth, natH: content.offsetHeight,
    stageWidth: stage.clientWidth, stageHeight: stage.clientHeight, stageLeft: s.left, stageTop: s.top };
})()`;

const view = (app) => app.execute(`return ${VIEW};`);

// The view once `condition` (page code on \`v\`) holds; the view as it then is when it never does, for the
// assertions to explain.
async function settledView(app, condition, timeoutMs = 10000) {
  return app.waitFor(`const v = ${VIEW}; return v && (${condition}) ? v : false;`, { timeoutMs }).catch(() => view(app));
}

// The point of the picture (in its own pixels) under a viewport point.
const pictureAt = (v, point) => ({ x: (point.x - v.stageLeft - v.x) / v.scale, y: (point.y - v.stageTop - v.y) / v.scale });
// The viewport point over a point of the picture.
const viewportAt = (v, point) => ({ x: v.stageLeft + v.x + point.x * v.scale, y: v.stageTop + v.y + point.y * v.scale });
const stageCentre = (v) => ({ x: v.stageLeft + v.stageWidth / 2, y: v.stageTop + v.stageHeight / 2 });

function assertNear(actual, expected, message, tolerance = 0.75) {
  assert.ok(Math.abs(actual - expected) <= tolerance, `${message}: ${actual} is not ${expected}`);
}

function assertSamePoint(before, after, message) {
  assertNear(after.x, before.x, `${message} (x)`);
  assertNear(after.y, before.y, `${message} (y)`);
}

// The fitted view: the picture at `scale`, centred on the stage.
function assertFitted(v, scale, label) {
  assert.equal(v.label, label);
  assertNear(v.scale, scale, "fit scale", 0.001);
  assertNear(v.x, (v.stageWidth - v.natW * scale) / 2, "centred across");
  assertNear(v.y, (v.stageHeight - v.natH * scale) / 2, "centred down");
}

async function openLargePreview(app) {
  await click(app, 'button[aria-label="Expand preview"]');
  return app.waitFor(`const v = ${VIEW}; return v && v.natW > 0 && v.label !== "" ? v : false;`);
}

async function closeLargePreview(app) {
  await pressKeys(app, KEY.escape);
  await app.waitFor('return !document.querySelector(".expanded-preview");');
}

// Opens a box diagram of that size as a document and waits for its picture in the preview pane.
async function openBox(app, width, height) {
  const file = path.join(app.home.home, `box-${width}x${height}.dot`);
  await writeFile(file, boxDiagram(width, height));
  await openFile(app, file, "digraph G {");
  await app.waitFor(
    `const svg = document.querySelector(".preview-sheet svg");
     return !!svg && svg.getAttribute("width") === "${width}pt" && svg.getAttribute("height") === "${height}pt";`,
    { timeoutMs: 30000 },
  );
}

// A pause first, so that two double-clicks in a row do not count as one run of four clicks.
const doubleClickAt = (app, point) =>
  mouse(app, { type: "pause", duration: 1000 }, moveTo(point.x, point.y), press, release, press, release);

let app;
before(async () => {
  app = await launch();
  await app.waitFor('return !!document.querySelector(".preview-sheet svg");', { timeoutMs: 30000 });
  // Links open through the shell's open_url; the test records them instead of starting a browser. The
  // handler object is kept referenced: otherwise the engine may hand out a fresh one without the wrapper.
  await app.execute(`
    const handler = window.webkit.messageHandlers.tessaline;
    const forward = handler.postMessage.bind(handler);
    window.openedUrls = [];
    window.recordingHandler = handler;
    handler.postMessage = (message) => {
      if (message.command !== "open_url") return forward(message);
      window.openedUrls.push(message.args.url);
      return Promise.resolve(null);
    };`);
});
after(() => app?.close());

async function openedUrls() {
  const { recording, urls } = await app.execute(
    "return { recording: window.webkit.messageHandlers.tessaline === window.recordingHandler, urls: window.openedUrls };",
  );
  assert.ok(recording, "links are still recorded");
  return urls;
}

test("small pictures fit at most twofold, centred; double-click toggles between the fit and 100 %, or 200 % when the fit is 100 %", async () => {
  const stageWidth = await app.execute('return document.querySelector(".workspace").clientWidth;');
  const cases = [
    { width: 400, fit: 2, fitLabel: "200%", toggled: 1, toggledLabel: "100%" },
    // Exactly as wide as the stage inside its 32 px margins: the fit is 100 %.
    { width: stageWidth - 64, fit: 1, fitLabel: "100%", toggled: 2, toggledLabel: "200%" },
  ];
  for (const { width, fit, fitLabel, toggled, toggledLabel } of cases) {
    await openBox(app, width, 100);
    const fitted = await openLargePreview(app);
    assert.deepEqual([fitted.natW, fitted.natH], [width, 100]);
    assertFitted(fitted, fit, fitLabel);
    assert.equal(await app.execute('return document.activeElement?.className;'), "expanded-stage", "the stage takes the focus");

    // On the background, 30 px above the picture, a quarter of the way across.
    const pointer = { x: fitted.stageLeft + fitted.x + (width * fit) / 4, y: fitted.stageTop + fitted.y - 30 };
    await doubleClickAt(app, pointer);
    const zoomed = await view(app);
    assert.equal(zoomed.label, toggledLabel, `${width} wide`);
    assertNear(zoomed.scale, toggled, "toggled scale", 0.001);
    assertSamePoint(pictureAt(fitted, pointer), pictureAt(zoomed, pointer), "the point under the pointer stays");

    await doubleClickAt(app, pointer);
    assertFitted(await view(app), fit, fitLabel);
    assert.deepEqual(await openedUrls(), [], "double-clicking the background opens nothing");
    await closeLargePreview(app);
  }
});

test("buttons and keys zoom about the centre, fit, show actual size and pan; Ctrl+1 does nothing; Escape closes", async () => {
  await openBox(app, 400, 100);
  let before = await openLargePreview(app);
  assertFitted(before, 2, "200%");
  const steps = [
    { keys: ["+"], label: "250%", zoom: 2.5 },
    { keys: ["-"], label: "200%", zoom: 2 },
    { keys: ["_"], label: "160%", zoom: 1.6 },
    { keys: ["="], label: "200%", zoom: 2 },
    { keys: ["1"], label: "100%", zoom: 1 },
    { button: "Zoom in", label: "125%", zoom: 1.25 },
    { keys: [KEY.control, "1"], label: "125%", pan: [0, 0] },
    { button: "Zoom out", label: "100%", zoom: 1 },
    { keys: ["0"], label: "200%", fitted: 2 },
    { keys: [KEY.arrowLeft], label: "200%", pan: [60, 0] },
    { keys: [KEY.arrowRight], label: "200%", pan: [-60, 0] },
    { keys: [KEY.arrowUp], label: "200%", pan: [0, 60] },
    { keys: [KEY.arrowDown], label: "200%", pan: [0, -60] },
    { keys: [KEY.shift, KEY.arrowLeft], label: "200%", pan: [240, 0] },
    { keys: [KEY.shift, KEY.arrowUp], label: "200%", pan: [0, 240] },
    { button: "Actual size", label: "100%", zoom: 1 },
    { button: "Fit to screen", label: "200%", fitted: 2 },
  ];
  for (const step of steps) {
    const name = step.button ?? JSON.stringify(step.keys);
    if (step.button) await click(app, `.expanded-controls button[aria-label="${step.button}"]`);
    else await pressKeys(app, ...step.keys);
    const after = await view(app);
    assert.equal(after.label, step.label, name);
    if (step.zoom !== undefined) {
      assertNear(after.scale, step.zoom, `${name}: scale`, 0.001);
      const centre = stageCentre(before);
      assertSamePoint(pictureAt(before, centre), pictureAt(after, centre), `${name}: the centre stays`);
    }
    if (step.fitted !== undefined) assertFitted(after, step.fitted, step.label);
    if (step.pan !== undefined) {
      assertNear(after.scale, before.scale, `${name}: scale`, 0.001);
      assertNear(after.x - before.x, step.pan[0], `${name}: across`, 0.01);
      assertNear(after.y - before.y, step.pan[1], `${name}: down`, 0.01);
    }
    before = after;
  }

  // Zooming stops at 1600 % and at 5 %.
  await tapKey(app, "+", 14);
  assert.equal((await view(app)).label, "1600%");
  await tapKey(app, "-", 40);
  assert.equal((await view(app)).label, "5%");

  await closeLargePreview(app);
  await openLargePreview(app);
  await click(app, '.expanded-controls button[aria-label="Exit large preview"]');
  await app.waitFor('return !document.querySelector(".expanded-preview");');
});

test("Ctrl+wheel zooms about the pointer; the wheel pans, sideways with Shift", async () => {
  await openBox(app, 400, 100);
  const fitted = await openLargePreview(app);
  const pointer = viewportAt(fitted, { x: 100, y: 50 });

  await xWheel(app, pointer, 4, "ctrl");
  const zoomedIn = await app.waitFor(`const v = ${VIEW}; return v.label !== "200%" ? v : false;`);
  assert.ok(zoomedIn.scale > 2, `wheel up zooms in: ${zoomedIn.label}`);
  assertSamePoint({ x: 100, y: 50 }, pictureAt(zoomedIn, pointer), "zooming in keeps the point under the pointer");

  await xWheel(app, pointer, 5, "ctrl");
  const zoomedOut = await app.waitFor(`const v = ${VIEW}; return v.label !== ${JSON.stringify(zoomedIn.label)} ? v : false;`);
  assert.ok(zoomedOut.scale < zoomedIn.scale, `wheel down zooms out: ${zoomedOut.label}`);
  assertSamePoint({ x: 100, y: 50 }, pictureAt(zoomedOut, pointer), "zooming out keeps the point under the pointer");

  await xWheel(app, pointer, 5);
  const down = await app.waitFor(`const v = ${VIEW}; return v.y !== ${zoomedOut.y} ? v : false;`);
  assert.ok(down.y < zoomedOut.y, "turning the wheel down shows more of what is below");
  assertNear(down.x, zoomedOut.x, "no sideways movement", 0.01);
  assert.equal(down.label, zoomedOut.label);

  await xWheel(app, pointer, 5, "shift");
  const sideways = await app.waitFor(`const v = ${VIEW}; return v.x !== ${down.x} ? v : false;`);
  assert.ok(sideways.x < down.x, "Shift turns the wheel into a sideways pan");
  assertNear(sideways.y, down.y, "no vertical movement", 0.01);
  assert.equal(sideways.label, down.label);
  await closeLargePreview(app);
});

test("a link in the preview pane opens in the browser, and the page stays where it is", async () => {
  await openBox(app, 400, 100);
  const before = await openedUrls();
  const page = await app.execute("return location.href;");
  const box = await app.execute(`const r = document.querySelector(".preview-sheet svg a").getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };`);
  await mouse(app, moveTo(box.x, box.y), press, release);
  await app.waitFor(`return window.openedUrls.length > ${before.length};`);
  assert.deepEqual(await openedUrls(), [...before, DOCS]);
  assert.equal(await app.execute("return location.href;"), page);
});

test("a 10 px drag over a link pans without opening it; a 2 px press opens it; a long drag leaves 48 px in view", async () => {
  await openBox(app, 400, 100);
  const fitted = await openLargePreview(app);
  const onLink = viewportAt(fitted, { x: 200, y: 50 });
  const before = await openedUrls();

  await mouse(app, moveTo(onLink.x, onLink.y), press, moveTo(onLink.x + 10, onLink.y));
  await app.waitFor('return document.querySelector(".expanded-stage").classList.contains("is-dragging");');
  await mouse(app, release);
  await app.waitFor('return !document.querySelector(".expanded-stage").classList.contains("is-dragging");');
  const dragged = await view(app);
  assertNear(dragged.x - fitted.x, 10, "the picture follows the pointer", 0.01);
  assertNear(dragged.y, fitted.y, "no vertical movement", 0.01);

  const link = viewportAt(dragged, { x: 150, y: 50 });
  await mouse(app, moveTo(link.x, link.y), press, moveTo(link.x + 2, link.y), release);
  await app.waitFor(`return window.openedUrls.length > ${before.length};`);
  // Only the click opened the link: the drag before it did not.
  assert.deepEqual(await openedUrls(), [...before, DOCS]);
  const clicked = await view(app);
  assert.deepEqual([clicked.x, clicked.y], [dragged.x, dragged.y], "2 px is no drag");

  // Far to the left, from the right edge of the stage to its left edge: 48 px of the picture stay.
  const y = clicked.stageTop + clicked.stageHeight / 2;
  await mouse(app, moveTo(clicked.stageLeft + clicked.stageWidth - 10, y), press, moveTo(clicked.stageLeft + 10, y), release);
  const far = await app.waitFor(`const v = ${VIEW}; return v.x !== ${clicked.x} ? v : false;`);
  assertNear(far.x + far.natW * far.scale, 48, "the part left in view");
  await closeLargePreview(app);
});

test("a re-render keeps the zoom and the picture on screen; keys typed into a dialog stay there; a new document fits", async () => {
  await openBox(app, 400, 100);
  await openLargePreview(app);
  await pressKeys(app, "+");
  const zoomed = await view(app);
  assert.equal(zoomed.label, "250%");

  // Another diagram theme renders the picture again while the large preview stays open.
  await app.execute(`
    const content = document.querySelector(".expanded-content");
    window.contentBefore = content.innerHTML;
    window.contentEmptied = false;
    window.contentWatch = new MutationObserver(() => { if (!content.querySelector("svg")) window.contentEmptied = true; });
    window.contentWatch.observe(content, { childList: true, subtree: true });`);
  await click(app, 'button[title="Diagram color theme"]');
  await click(app, '.fluent-flyout [data-item-id="forest"]');
  await app.waitFor('return document.querySelector(".expanded-content").innerHTML !== window.contentBefore;', { timeoutMs: 30000 });
  assert.equal(await app.execute("window.contentWatch.disconnect(); return window.contentEmptied;"), false,
    "the previous picture stays while the new one renders");
  const rerendered = await view(app);
  assert.deepEqual([rerendered.label, rerendered.x, rerendered.y], [zoomed.label, zoomed.x, zoomed.y]);

  // While a toolbar menu is open, its keys are its own: "+" does not zoom and Escape closes only the menu.
  await click(app, 'button[title="Export the rendered diagram"]');
  await app.waitFor('return !!document.querySelector(".fluent-flyout");');
  await pressKeys(app, "+");
  await pressKeys(app, KEY.escape);
  await app.waitFor('return !document.querySelector(".fluent-flyout");');
  assert.equal((await view(app)).label, "250%");

  // The New button's name dialog: "+" goes into its field and Escape closes only the dialog.
  await click(app, "button.fluent-flyout-primary");
  await app.waitFor('return document.activeElement?.classList.contains("name-dialog-input");');
  await typeInto(app, ".name-dialog-input", "+");
  assert.match(await app.execute('return document.querySelector(".name-dialog-input").value;'), /\+$/);
  assert.equal((await view(app)).label, "250%");
  await pressKeys(app, KEY.escape);
  await app.waitFor('return !document.querySelector(".dialog-scrim");');
  assert.equal((await view(app)).label, "250%", "Escape in the dialog leaves the large preview open");

  // Creating the document makes it active: its picture replaces the box, fitted although the box was zoomed.
  await click(app, "button.fluent-flyout-primary");
  await app.waitFor('return document.activeElement?.classList.contains("name-dialog-input");');
  await typeInto(app, ".name-dialog-input", KEY.enter);
  const next = await app.waitFor(`const v = ${VIEW}; return v.natW !== 400 ? v : false;`, { timeoutMs: 30000 });
  const fit = Math.min((next.stageWidth - 64) / next.natW, (next.stageHeight - 64) / next.natH, 2);
  assertFitted(next, fit, `${Math.round(fit * 100)}%`);
  await closeLargePreview(app);
});

test("a document that fails to render shows its error over the stage; a good one replaces it, fitted", async () => {
  await openBox(app, 400, 100);
  await openLargePreview(app);
  await pressKeys(app, "+");

  // With the brace on a line of its own the diagram theme adds no statements to the text, so the line
  // numbers of the diagnostics are those of a plain render.
  const broken = "digraph G\n{\n  a -> ;\n}\n";
  const file = path.join(app.home.home, "broken.dot");
  await writeFile(file, broken);
  await openFile(app, file, "digraph G");
  const expected = await app.evaluate("return await window.tessalineTest.renderDiagram('graphviz', args[0]);", broken);
  const messages = expected.value.failure.diagnostics.map((d) => d.message).join("\n");
  const shown = await app.waitFor(
    `const box = document.querySelector(".expanded-error");
     return box ? [box.getAttribute("role"), box.querySelector("strong").textContent, box.querySelector("pre").textContent] : false;`,
    { timeoutMs: 30000 },
  );
  assert.deepEqual(shown, ["alert", "Render error", messages]);
  assert.equal(await app.execute('return document.querySelectorAll(".expanded-content svg").length;'), 0);

  await openBox(app, 400, 100);
  const back = await app.waitFor(`const v = ${VIEW}; return !document.querySelector(".expanded-error") && v.natW === 400 ? v : false;`);
  assertFitted(back, 2, "200%");
  await closeLargePreview(app);
});

test("a fitted view follows the stage's size; a zoomed one keeps its scale", async () => {
  const initial = await app.windowRect();
  const stageWidth = await app.execute('return document.querySelector(".workspace").clientWidth;');
  await openBox(app, stageWidth - 64, 100);
  try {
    assertFitted(await openLargePreview(app), 1, "100%");
    await app.setWindowRect({ width: 1000, height: 700 });
    const smaller = await settledView(app,
      `v.stageWidth < ${stageWidth} && v.label === Math.round(100 * Math.min((v.stageWidth - 64) / v.natW, (v.stageHeight - 64) / v.natH, 2)) + "%"`);
    assert.ok(smaller.stageWidth < stageWidth);
    const fit = Math.min((smaller.stageWidth - 64) / smaller.natW, (smaller.stageHeight - 64) / smaller.natH);
    assertFitted(smaller, fit, `${Math.round(fit * 100)}%`);

    await pressKeys(app, "+");
    const zoomed = await view(app);
    await app.setWindowRect({ width: initial.width, height: initial.height });
    const wider = await settledView(app, `v.stageWidth === ${stageWidth}`);
    assert.equal(wider.stageWidth, stageWidth);
    assert.equal(wider.label, zoomed.label);
    assertNear(wider.scale, zoomed.scale, "the zoom stays", 0.001);
    await closeLargePreview(app);
  } finally {
    await app.setWindowRect({ width: initial.width, height: initial.height });
  }
});

test("the hint line fades three seconds after opening", async () => {
  await app.execute(`
    window.hintTimes = {};
    window.hintWatch = new MutationObserver(() => {
      const hint = document.querySelector(".expanded-hint");
      if (hint && window.hintTimes.shown === undefined) window.hintTimes.shown = performance.now();
      if (hint?.classList.contains("is-hidden") && window.hintTimes.hidden === undefined) window.hintTimes.hidden = performance.now();
    });
    window.hintWatch.observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ["class"] });`);
  await openLargePreview(app);
  const times = await app.waitFor("return window.hintTimes.hidden !== undefined ? window.hintTimes : false;", { timeoutMs: 20000 });
  const shownFor = times.hidden - times.shown;
  assert.ok(shownFor >= 2950 && shownFor < 15000, `shown for ${shownFor} ms`);
  assert.equal(
    await app.execute('return document.querySelector(".expanded-hint").textContent;'),
    "Drag or scroll to pan · Ctrl/⌘-scroll or pinch to zoom · Double-click to toggle fit",
  );
  await app.execute("window.hintWatch.disconnect();");
  await closeLargePreview(app);
});
