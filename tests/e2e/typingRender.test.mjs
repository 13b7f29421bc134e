// Typing while diagrams render: the pictures are drawn by the render host, a hidden page in a web process
// of its own, so the editor keeps up with real key presses on a large diagram; only the newest text is
// rendered, and no burst of typing reaches the render queue's limit.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { writeFile } from "node:fs/promises";
import path from "node:path";
import { promisify } from "node:util";
import { launch } from "./harness.mjs";
import { SHOWN_PICTURE } from "./mainWindow.mjs";
import { KEY, openFile, typeInto } from "./userInput.mjs";

const run = promisify(execFile);

// A flowchart chain of `count` nodes with a dotted cross edge every seventh node: seconds of layout.
function bigFlowchart(count) {
  const lines = [`%% ${count} steps`, "flowchart TD"];
  for (let i = 1; i < count; i += 1) lines.push(`  N${i - 1}[Step ${i - 1}] --> N${i}[Step ${i}]`);
  for (let i = 0; i + 40 < count; i += 7) lines.push(`  N${i} -.-> N${i + 40}`);
  return lines.join("\n");
}

// The longest gap between two animation frames of the page with the editor, from now on.
const WATCH_FRAMES = `
  window.frameGaps = { last: performance.now(), longest: 0 };
  const tick = (now) => {
    window.frameGaps.longest = Math.max(window.frameGaps.longest, now - window.frameGaps.last);
    window.frameGaps.last = now;
    if (!window.frameGaps.stopped) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);`;

// Everything the small preview shows from now on: "picture: <labels containing 'Typed'>", "error: …" or
// "empty", each change once.
const RECORD_PREVIEW = `${SHOWN_PICTURE}
  const state = () => {
    const body = document.querySelector(".preview-pane .pane-body");
    const error = body?.querySelector(".render-error pre");
    if (error) return "error: " + error.textContent;
    const svg = shownPicture();
    if (!svg) return "empty";
    // Mermaid breaks a long label into several tspans of one text element.
    const typed = [...svg.querySelectorAll("text")].map((t) => t.textContent.trim()).filter((t) => t.startsWith("Typed"));
    return "picture: " + [...new Set(typed)].join("|");
  };
  window.previewStates = [state()];
  new MutationObserver(() => {
    const now = state();
    if (now !== window.previewStates.at(-1)) window.previewStates.push(now);
  }).observe(document.querySelector(".preview-pane .pane-body"), { childList: true, subtree: true, characterData: true });`;

async function xdotool(...args) {
  await run("xdotool", args, { timeout: 60000 });
}

let app;
before(async () => {
  app = await launch();
});
after(() => app?.close());

test("the render host is a second web process, and its longest layout leaves the editor's page free", async () => {
  const { stdout } = await run("ps", ["-o", "pid=,args=", "--ppid", String(await app.pid())]);
  const webProcesses = stdout.split("\n").filter((line) => line.includes("WebKitWebProcess"));
  assert.equal(webProcesses.length, 2, `expected the page's and the render host's web processes:\n${stdout}`);

  await app.execute(WATCH_FRAMES);
  const layout = await app.evaluate(`
    const started = performance.now();
    const answer = await window.tessalineTest.renderDiagram("mermaid", args[0]);
    window.frameGaps.stopped = true;
    return { ms: performance.now() - started, failure: answer.failure ?? null, longestGap: window.frameGaps.longest };`,
    bigFlowchart(260));
  assert.equal(layout.value.failure, null);
  // The layout takes seconds; had it run on this page, no frame would have been drawn meanwhile.
  assert.ok(layout.value.ms > 1000, `the layout should take a while: ${Math.round(layout.value.ms)} ms`);
  assert.ok(layout.value.longestGap < layout.value.ms / 2,
    `frames stopped for ${Math.round(layout.value.longestGap)} ms of a ${Math.round(layout.value.ms)} ms layout`);
});

test("a render host that crashes comes back: the render it was drawing fails clearly, the next one is drawn", async () => {
  const outcome = await app.evaluate(`
    const drawing = window.tessalineTest.renderDiagram("mermaid", args[0]);
    await new Promise((resolve) => setTimeout(resolve, 300));
    await window.tessalineTest.bridge.invokeCommand("automation_render_host_crash");
    const lost = await drawing;
    const next = await window.tessalineTest.renderDiagram("graphviz", "digraph { after -> crash }");
    return { lost: lost.failure?.message ?? null, next: next.failure ?? next.svg.includes(">after<") };`, bigFlowchart(220));
  assert.equal(outcome.value.lost, "The render host stopped while drawing this diagram; it has been started again.");
  assert.equal(outcome.value.next, true, JSON.stringify(outcome.value));
});

test("real key presses on a 200-node flowchart: the editor keeps up, only the newest text is drawn", async () => {
  const file = path.join(app.home.home, "big.mmd");
  await writeFile(file, bigFlowchart(200));
  await openFile(app, file, "%% 200 steps");
  await app.waitFor('return !!document.querySelector(".preview-sheet svg, .preview-sheet img")', { timeoutMs: 60000 });

  const editor = ".editor-pane .monaco-editor textarea";
  await typeInto(app, editor, KEY.control + KEY.end);
  await typeInto(app, editor, `${KEY.enter}  N199 --> Typed`);
  await app.waitFor(`${SHOWN_PICTURE}
    return [...(shownPicture()?.querySelectorAll("text") ?? [])].some((t) => t.textContent.trim() === "Typed");`, { timeoutMs: 60000 });
  await app.execute(RECORD_PREVIEW);
  const before = (await app.evaluate("return await window.tessalineTest.renderStats();")).value;

  // Letters at eight keys a second through the X server, as from a keyboard.
  const xid = await app.xWindow();
  await xdotool("windowfocus", "--sync", String(xid));
  const letters = "abcdefghijklmnop";
  await xdotool("type", "--delay", "125", letters);
  const typed = `Typed${letters}`;

  // The editor shows every key soon after the last one, while the renders go on elsewhere.
  await app.waitFor(`return document.querySelector(".editor-pane .view-lines").textContent.includes(${JSON.stringify(typed)});`,
    { timeoutMs: 5000 }).catch(async (error) => {
    const shown = await app.execute('return document.querySelector(".editor-pane .view-lines").textContent.slice(-80);');
    throw new Error(`${error.message}; the editor's last line shows: ${shown}`);
  });
  await app.waitFor(`return window.previewStates.at(-1) === ${JSON.stringify(`picture: ${typed}`)};`, { timeoutMs: 60000 })
    .catch(async (error) => {
      throw new Error(`${error.message}; the preview showed: ${(await app.execute("return window.previewStates;")).join(" → ")}`);
    });

  const states = await app.execute("return window.previewStates;");
  const story = states.join(" → ");
  // A picture this large is shown as the render host's bitmap of it, which holds a drawing.
  const bitmap = await app.evaluate(`const image = document.querySelector(".preview-sheet img.preview-raster");
    if (!image) return null;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    // Pixels of another colour than the sheet's, which fills the corner.
    let drawn = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (Math.abs(pixels[i] - pixels[0]) + Math.abs(pixels[i + 1] - pixels[1]) + Math.abs(pixels[i + 2] - pixels[2]) > 48) drawn += 1;
    }
    return { width: image.naturalWidth, height: image.naturalHeight, drawn: drawn / (pixels.length / 4) };`);
  assert.ok(bitmap.value !== null, "the 200-node flowchart is shown as a bitmap");
  assert.ok(bitmap.value.width >= 400 && bitmap.value.drawn > 0.01 && bitmap.value.drawn < 0.9, `the bitmap holds the picture: ${JSON.stringify(bitmap.value)}`);
  assert.ok(states.every((state) => state.startsWith("picture: ")), `the last picture stays until the next: ${story}`);
  const stats = (await app.evaluate("return await window.tessalineTest.renderStats();")).value;
  const started = stats.started - before.started;
  assert.ok(started >= 1 && started < letters.length,
    `${started} renders started for ${letters.length} keys (${stats.requested - before.requested} asked for)`);
});
