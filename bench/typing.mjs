// Typing figures measured in the real program with real X key presses: per input document, letters are typed
// into a label of the diagram at 8 keys a second (one `xdotool key` every 125 ms, timed here in Node), in three
// bursts of 8 keys and one of 24, each burst waiting for the picture to show what was typed. Printed per input:
// keystroke → character shown in the editor (median and p95 over every key), the longest gap between the
// page's animation frames from a burst's start until its picture is painted, the last keystroke → a preview
// picture that contains the whole typed text, and how many renders the engines started for how many the
// preview asked for (when the page counts them).
//
// Clocks: Node records Date.now() just before it hands each key to a running xdotool; observers installed in
// the page record Date.now() when Monaco's drawn lines first hold the k-th typed letter and when the preview's
// picture first holds the typed text (both on mutation of the DOM). Both read the same machine's wall clock.
// Nothing is asked of the page while a burst runs: a script sent through WebDriver would wait for a busy page
// thread.
//
// Run under a display: xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- node bench/typing.mjs [inputs]
// Inputs (argument or INPUTS, comma-separated, default all): mermaid-start, mermaid-200, dot-local, dot-cross,
// d2-100, plantuml-40. BURST_CAP: seconds a burst may wait for its picture (default 240).
import { execFile, spawn } from "node:child_process";
import { copyFile, readFile } from "node:fs/promises";
import { availableParallelism, loadavg } from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { fileURLToPath } from "node:url";
import { launch } from "../tests/e2e/harness.mjs";
import { samples } from "../tests/e2e/diagramSources.mjs";
import { click, KEY, mouse, moveTo, openFile, press, pressKeys, release, tapKey } from "../tests/e2e/userInput.mjs";

const run = promisify(execFile);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const inputsDir = process.env.TESSALINE_BENCH_INPUTS ?? path.resolve(root, "../shared/bench-inputs");
const capMs = Number(process.env.BURST_CAP ?? 240) * 1000;
const KEY_INTERVAL_MS = 125;
const ERROR_SETTLED_MS = 60000;
const HOME_KEY = "\uE011";
const END_KEY = "\uE010";

// Where the letters go: `line` is the document's line holding the label, the caret goes right after
// `caretAfter`, and `label` is the label's text before the caret as the picture shows it. `shown` is a text
// only this document's picture has, to know that its first render is on screen.
const INPUTS = [
  { id: "mermaid-start", what: "Mermaid start sample", file: null, line: "  B --> C[Preview]", caretAfter: "  B --> C[Preview", label: "Preview", shown: "Edit Mermaid" },
  { id: "mermaid-200", what: "mermaid-200.mmd", file: "mermaid-200.mmd", line: "  N0[Node 0]", caretAfter: "  N0[Node 0", label: "Node 0", shown: "Node 199" },
  { id: "dot-local", what: "graphviz-500-local.dot", file: "graphviz-500-local.dot", line: "  n498 -> n499;", caretAfter: "  n498 -> n499", label: "n499", shown: "n499" },
  { id: "dot-cross", what: "graphviz-500-cross.dot", file: "graphviz-500-cross.dot", line: "  n498 -> n499;", caretAfter: "  n498 -> n499", label: "n499", shown: "n499" },
  { id: "d2-100", what: "d2-100.d2", file: "d2-100.d2", line: "s0: Shape 0", caretAfter: "s0: Shape 0", label: "Shape 0", shown: "Shape 99" },
  { id: "plantuml-40", what: "plantuml-40-messages.puml", file: "plantuml-40-messages.puml", line: "Client -> Gateway: message 0", caretAfter: "Client -> Gateway: message 0", label: "message 0", shown: "message 39" },
];

// Lower-case letters only, so that every intermediate text is still a valid label; each burst's text differs.
const BURSTS = ["tapering", "mudflows", "blackish", "quizzicalbywordjumpstove"];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const squash = (text) => text.replace(/\s+/g, "");

// Installed once per program run. Everything it measures is kept in the page and read between bursts.
function installObservers() {
  if (window.typingBench) return;
  const squash = (text) => text.replace(/\s+/g, "");
  const viewLines = () => document.querySelector(".editor-pane .monaco-editor .view-lines");
  // Monaco draws only the lines in view, one element per wrapped row, in no promised order; wrapped rows
  // are indented with spaces, so the text is compared without any white space.
  const editorText = () =>
    squash(
      [...viewLines().querySelectorAll(".view-line")]
        .sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top))
        .map((line) => line.textContent)
        .join(""),
    );
  const pictureText = () => {
    const svg = document.querySelector(".preview-pane .preview-sheet svg");
    if (svg) return squash(svg.textContent);
    const markup = window.tessalineTest?.lastRenderedSvg?.();
    return typeof markup === "string" ? squash(markup.replace(/<[^>]*>/g, "")) : "";
  };
  // The error box: its title, then the message.
  const errorText = () => {
    const box = document.querySelector(".preview-pane .render-error");
    return box ? [...box.children].map((part) => part.textContent).join(": ") : null;
  };
  const renderStats = () => {
    const stats = window.tessalineTest?.renderStats?.();
    return stats ? { requested: stats.requested, started: stats.started } : null;
  };

  let burst = null;
  const seeEditor = () => {
    if (!burst) return;
    const { typed, seen } = burst;
    if (seen[typed.length - 1] !== null) return;
    const text = editorText();
    for (let k = typed.length; k >= 1 && seen[k - 1] === null; k -= 1) {
      if (text.includes(burst.before + typed.slice(0, k) + burst.after)) {
        const now = Date.now();
        for (let j = 0; j < k; j += 1) if (seen[j] === null) seen[j] = now;
        break;
      }
    }
  };
  const seePicture = () => {
    if (!burst || burst.pictureAt !== null) return;
    const error = errorText();
    if (pictureText().includes(burst.target)) {
      burst.pictureAt = Date.now();
      burst.pictureFrame = performance.now();
      burst.statsAfter = renderStats();
      burst.error = null;
      burst.errorSince = null;
    } else if (error !== null) {
      if (error !== burst.error || burst.errorSince === null) burst.errorSince = Date.now();
      burst.error = error;
    } else {
      burst.errorSince = null;
    }
  };
  // Frame gaps until the second frame after the picture arrived: the frame after it lays out and paints it.
  const watchFrames = (watched) => {
    const frame = (time) => {
      if (burst !== watched) return;
      if (watched.lastFrame !== null) watched.maxGap = Math.max(watched.maxGap, time - watched.lastFrame);
      watched.lastFrame = time;
      if (watched.pictureFrame !== null && time > watched.pictureFrame) watched.framesAfter += 1;
      if (watched.framesAfter >= 2) watched.done = true;
      else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  };

  new MutationObserver(seeEditor).observe(viewLines(), { childList: true, subtree: true, characterData: true });
  new MutationObserver(seePicture).observe(document.querySelector(".preview-pane"), {
    childList: true,
    subtree: true,
    characterData: true,
  });
  // A picture shown as a bitmap is read from the hook; its changes need not touch the observed DOM.
  setInterval(() => {
    if (burst && !document.querySelector(".preview-pane .preview-sheet svg")) seePicture();
  }, 250);

  window.typingBench = {
    // A burst begins: `before` and `after` are the editor's text around the typed letters, `target` the
    // picture's text that proves the whole burst rendered.
    begin({ before, typed, after, target }) {
      burst = {
        before, typed, after, target,
        seen: Array(typed.length).fill(null),
        statsBefore: renderStats(),
        statsAfter: null,
        pictureAt: null,
        pictureFrame: null,
        error: null,
        errorSince: null,
        lastFrame: null,
        maxGap: 0,
        framesAfter: 0,
        done: false,
      };
      watchFrames(burst);
      seePicture();
    },
    status: () =>
      burst && {
        done: burst.done,
        pictureAt: burst.pictureAt,
        allKeysShown: burst.seen.at(-1) !== null,
        errorSince: burst.errorSince,
      },
    result: () => {
      const { seen, statsBefore, statsAfter, pictureAt, error, maxGap, done } = burst;
      return { seen, statsBefore, statsAfter: statsAfter ?? renderStats(), pictureAt, error: error ?? errorText(), maxGap, done };
    },
  };
}

const xdotool = (...args) => run("xdotool", args, { timeout: 15000 });

// Requests with a time limit of our choosing; a busy page thread holds every script.
async function pageCall(app, script, timeoutMs) {
  return app.request("POST", "/execute/sync", { script, args: [] }, timeoutMs);
}

// Waits for the opened document's first picture, or its first render error (then the bursts still type
// and time the editor; the error is reported).
async function waitForFirstPicture(app, input) {
  const deadline = Date.now() + capMs;
  const shown = JSON.stringify(squash(input.shown));
  for (;;) {
    const state = await pageCall(
      app,
      `const svg = document.querySelector(".preview-pane .preview-sheet svg");
       const bitmap = document.querySelector(".preview-pane .preview-sheet img");
       const text = svg ? svg.textContent : bitmap ? (window.tessalineTest?.lastRenderedSvg?.() ?? "").replace(/<[^>]*>/g, "") : "";
       const error = document.querySelector(".preview-pane .render-error");
       return { ok: text.replace(/\\s+/g, "").includes(${shown}),
                error: error ? [...error.children].map((part) => part.textContent).join(": ") : null };`,
      Math.max(5000, deadline - Date.now()),
    ).catch(() => ({ ok: false, error: null }));
    if (state.ok) return null;
    if (state.error !== null) return state.error;
    if (Date.now() > deadline) throw new Error(`the document's first picture did not appear within ${capMs / 1000} s`);
    await sleep(250);
  }
}

// Puts the caret after `caretAfter` on the input's line: the line is brought into view with Ctrl+Home or
// Ctrl+End and arrow keys, clicked, and the caret walked back from the line's end.
async function placeCaret(app, input, lines) {
  const index = lines.indexOf(input.line);
  if (index < 0 || lines.indexOf(input.line, index + 1) >= 0) throw new Error(`"${input.line}" is not one line of ${input.what}`);
  await click(app, ".editor-pane .monaco-editor .view-lines");
  if (index < 20) {
    await pressKeys(app, KEY.control, HOME_KEY);
  } else {
    await pressKeys(app, KEY.control, END_KEY);
    await tapKey(app, KEY.arrowUp, lines.length - 1 - index);
  }
  const box = await app.waitFor(
    `const line = [...document.querySelectorAll(".editor-pane .monaco-editor .view-line")]
       .find((l) => l.textContent.replace(/\\u00a0/g, " ") === ${JSON.stringify(input.line)});
     if (!line) return false;
     const r = line.getBoundingClientRect();
     return { x: r.left, y: r.top + r.height / 2 };`,
  );
  await mouse(app, moveTo(box.x + 4, box.y), press, release);
  await pressKeys(app, END_KEY);
  const back = input.line.length - input.caretAfter.length;
  if (back > 0) await tapKey(app, KEY.arrowLeft, back);
  // The caret's line is the highlighted one.
  const onLine = await app.execute(
    `const top = document.querySelector(".editor-pane .monaco-editor .view-overlays .current-line")?.parentElement?.style.top;
     const line = [...document.querySelectorAll(".editor-pane .monaco-editor .view-line")].find((l) => l.style.top === top);
     return !!line && line.textContent.replace(/\\u00a0/g, " ") === ${JSON.stringify(input.line)};`,
  );
  if (!onLine) throw new Error(`the caret did not land on "${input.line}"`);
}

// One xdotool kept running, reading its commands line by line: a key costs a pipe write instead of a process
// start (tens of milliseconds). Each key is followed by a command that answers through the X server, so the
// answer comes after the key press has reached it; the time to that answer is the sender's own delay.
function keySender() {
  const child = spawn("xdotool", ["-"], { stdio: ["pipe", "pipe", "ignore"] });
  const waiting = [];
  let buffered = "";
  child.stdout.setEncoding("utf8");
  child.stdout.on("data", (chunk) => {
    buffered += chunk;
    let end;
    while ((end = buffered.indexOf("\n")) >= 0) {
      buffered = buffered.slice(end + 1);
      waiting.shift()?.();
    }
  });
  return {
    key(name) {
      const answered = new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error("xdotool stopped answering")), 10000);
        waiting.push(() => resolve(clearTimeout(timer)));
      });
      child.stdin.write(`key --delay 0 ${name}\ngetmouselocation\n`);
      return answered;
    },
    stop() {
      child.stdin.end();
      child.kill();
    },
  };
}

// The keys of one burst, one every 125 ms from the first; each send time is taken just before the key's
// command is written.
async function typeBurst(sender, text) {
  const sends = [];
  const senderMs = [];
  const start = Date.now() + 20;
  for (let i = 0; i < text.length; i += 1) {
    const wait = start + i * KEY_INTERVAL_MS - Date.now();
    if (wait > 0) await sleep(wait);
    const sent = Date.now();
    sends.push(sent);
    await sender.key(text[i]);
    senderMs.push(Date.now() - sent);
  }
  return { sends, senderMs };
}

async function measureInput(input) {
  const app = await launch();
  const sender = keySender();
  const bursts = [];
  let firstError = null;
  try {
    let source = samples.mermaid;
    if (input.file) {
      const file = path.join(app.home.home, input.file);
      await copyFile(path.join(inputsDir, input.file), file);
      source = await readFile(file, "utf8");
      await openFile(app, file, source.split("\n")[0]);
    } else {
      // A fresh program's only document is the new Mermaid document, holding the sample.
      await app.waitFor(
        `return !!document.querySelector(".editor-pane .monaco-editor .view-lines")?.textContent.replace(/\\u00a0/g, " ").startsWith("flowchart TD");`,
        { timeoutMs: 30000 },
      );
    }
    firstError = await waitForFirstPicture(app, input);
    await sleep(1000);
    await app.execute(`(${installObservers})();`);

    const lines = source.split("\n");
    const index = lines.indexOf(input.line);
    await placeCaret(app, input, lines);
    const xid = await app.xWindow();
    await xdotool("windowfocus", "--sync", xid);
    const focused = await app.execute(`return document.hasFocus() && !!document.activeElement?.closest(".editor-pane .monaco-editor");`);
    if (!focused) throw new Error("the editor does not have the keyboard focus");

    const lineBefore = input.caretAfter;
    const lineAfter = input.line.slice(input.caretAfter.length) + (lines[index + 1] ?? "");
    let typedSoFar = "";
    for (const typed of BURSTS) {
      await app.execute(
        "window.typingBench.begin(arguments[0]);",
        { before: squash(lineBefore + typedSoFar), typed, after: squash(lineAfter), target: squash(input.label + typedSoFar + typed) },
      );
      typedSoFar += typed;
      const { sends, senderMs } = await typeBurst(sender, typed);
      const last = sends.at(-1);
      let status = null;
      let gaveUp = "cap";
      while (Date.now() - last < capMs) {
        status = await pageCall(app, "return window.typingBench.status();", Math.max(5000, capMs - (Date.now() - last) + 5000)).catch(() => null);
        if (status?.done) break;
        // An error shown for the whole text, unchanged for a long while, is taken as the final answer.
        if (status?.allKeysShown && status.errorSince !== null && Date.now() - status.errorSince > ERROR_SETTLED_MS) {
          gaveUp = "error";
          break;
        }
        await sleep(250);
      }
      // A page still busy with what was typed answers once its thread is free (scripts queue behind the
      // keys), which may take as long again.
      const result = await pageCall(app, "return window.typingBench.result();", status?.done ? 30000 : capMs).catch(() => null);
      if (status?.done || (result?.pictureAt && result.pictureAt - last <= capMs)) gaveUp = null;
      bursts.push({ typed, sends, senderMs, result, gaveUp, pictureAt: result?.pictureAt ?? status?.pictureAt ?? null });
      // After the cap the page may still be working through what was typed: later bursts would measure that.
      if (gaveUp === "cap") break;
    }
  } finally {
    sender.stop();
    await app.close();
  }
  return { bursts, firstError };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const p95 = (values) => [...values].sort((a, b) => a - b)[Math.max(0, Math.ceil(values.length * 0.95) - 1)];
const oneLine = (text) => text.replace(/\s+/g, " ").trim().slice(0, 300);
const duration = (ms) => (ms === Infinity ? "not drawn" : ms >= 1000 ? `${(ms / 1000).toFixed(ms >= 10000 ? 0 : 1)} s` : `${Math.round(ms)} ms`);

function summarize({ bursts, firstError }) {
  const delays = [];
  let keys = 0;
  let maxGap = 0;
  let requested = 0;
  let started = 0;
  let counted = true;
  const pictures = [];
  const notes = [];
  if (firstError) notes.push(`the document's own first render failed: ${oneLine(firstError)}`);
  let answered = false;
  for (const { typed, sends, result, gaveUp, pictureAt } of bursts) {
    keys += sends.length;
    if (result) {
      // A key not yet drawn when the page answered counts as slower than every drawn one.
      result.seen.forEach((at, i) => delays.push(at === null ? Infinity : at - sends[i]));
      const missing = result.seen.filter((at) => at === null).length;
      if (missing) notes.push(`"${typed}": ${missing} of ${typed.length} keys not yet seen in the editor when the page answered`);
      answered = true;
      maxGap = Math.max(maxGap, result.maxGap);
      if (result.statsBefore && result.statsAfter) {
        requested += result.statsAfter.requested - result.statsBefore.requested;
        started += result.statsAfter.started - result.statsBefore.started;
      } else counted = false;
    } else {
      counted = false;
      notes.push(`"${typed}": the page did not answer after the burst`);
    }
    if (gaveUp) {
      const error = result?.error ? `; the preview shows: ${oneLine(result.error)}` : "";
      if (gaveUp === "error") {
        pictures.push("error");
        notes.push(`"${typed}": no matching picture, the same error shown for ${ERROR_SETTLED_MS / 1000} s after every key${error}`);
      } else {
        pictures.push(`>${capMs / 1000} s`);
        const late = pictureAt ? ` (it came ${duration(pictureAt - sends.at(-1))} after the last key)` : "";
        notes.push(`"${typed}": no matching picture within ${capMs / 1000} s of the last key${late}${error}`);
      }
    } else {
      pictures.push(duration(pictureAt - sends.at(-1)));
    }
  }
  const skipped = BURSTS.length - bursts.length;
  if (skipped) notes.push(`${skipped} later burst(s) not typed`);
  for (let i = bursts.length; i < BURSTS.length; i += 1) pictures.push("never");
  return {
    row: [
      String(keys),
      delays.length ? duration(median(delays)) : "n/a",
      delays.length ? duration(p95(delays)) : "n/a",
      answered ? duration(maxGap) : "n/a",
      `${pictures.slice(0, 3).join(", ")} | ${pictures[3]}`,
      counted && bursts.length ? `${started} / ${requested}` : "n/a",
    ],
    notes,
  };
}

const chosen = (process.argv[2] ?? process.env.INPUTS ?? INPUTS.map((i) => i.id).join(",")).split(",").map((s) => s.trim()).filter(Boolean);
const unknown = chosen.filter((id) => !INPUTS.some((i) => i.id === id));
if (unknown.length) {
  console.error(`unknown input(s): ${unknown.join(", ")}; known: ${INPUTS.map((i) => i.id).join(", ")}`);
  process.exit(2);
}

console.log(
  `typing at 8 keys/s (one xdotool key every ${KEY_INTERVAL_MS} ms), per input three 8-key bursts and one 24-key burst` +
    ` typed into a label; a burst waits for its picture up to ${capMs / 1000} s; load average ${loadavg()[0].toFixed(2)} on ${availableParallelism()} cores`,
);
const benchStart = Date.now();
const columns = [
  ["input", 14],
  ["keys", 4],
  ["key→editor median", 17],
  ["p95", 9],
  ["longest stall", 13],
  ["last key→picture: 8, 8, 8 | 24 keys", 38],
  ["renders started / requested", 27],
];
const format = (cells) => cells.map((cell, c) => (c === 0 ? cell.padEnd(columns[c][1]) : cell.padStart(columns[c][1]))).join("  ");
console.log(format(columns.map(([title]) => title)));
const senderDelays = [];
for (const id of chosen) {
  const input = INPUTS.find((i) => i.id === id);
  try {
    const measured = await measureInput(input);
    measured.bursts.forEach((b) => senderDelays.push(...b.senderMs));
    const { row, notes } = summarize(measured);
    console.log(format([input.id, ...row]));
    for (const note of notes) console.log(`  ${input.id}: ${note}`);
  } catch (error) {
    console.log(format([input.id, "-", "-", "-", "-", "failed", "-"]));
    console.log(`  ${input.id}: ${error.message}`);
    process.exitCode = 1;
  }
}
console.log(`load average at the end ${loadavg()[0].toFixed(2)}; the bench took ${duration(Date.now() - benchStart)}`);
if (senderDelays.length) {
  console.log(
    `the key sender's own delay (key handed over → an answer after the key reached the X server): median ${duration(median(senderDelays))}, p95 ${duration(p95(senderDelays))}`,
  );
}
