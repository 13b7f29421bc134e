// What showing a finished picture costs inside the real program (WebKit): the SVG goes into a sheet of the
// preview pane, a layout is forced and two frames are awaited. Per picture and way of showing it:
//   main thread  the web process's main-thread CPU time from the insertion to the second frame (from /proc,
//                less that of inserting nothing), which other processes on the machine hardly change;
//   longest gap  the longest pause between two animation frames while it is shown (what a user feels);
//   painted      from the insertion to the second frame after it.
// Ways: "as rendered" puts the SVG in as the renderer wrote it (the preview before it bounded its text),
// "as an image" shows it as an <img> of a blob: address, "as shown" puts in what the preview now shows.
// Run under a display: xvfb-run -a dbus-run-session -- node bench/insert.mjs [runs]
import { execFile } from "node:child_process";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { promisify } from "node:util";
import { fileURLToPath } from "node:url";
import { launch } from "../tests/e2e/harness.mjs";
import { wideLabelGraphviz } from "../tests/e2e/diagramSources.mjs";

const run = promisify(execFile);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const inputs = process.env.TESSALINE_BENCH_INPUTS ?? path.resolve(root, "../shared/bench-inputs");
const runs = Number(process.argv[2] ?? 5);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${Math.round(value)} ms`;

// In the page, in three steps so that only the second is timed on the main thread: a scratch sheet beside
// the preview's own (which is hidden) and a watch on the frames; the SVG shown one way, a forced layout and
// two frames; half a second more of watching, and everything put back.
async function prepare(svg, way) {
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const canvas = document.querySelector(".preview-canvas");
  const own = canvas.querySelector(".preview-sheet");
  const sheet = document.createElement("div");
  sheet.className = "preview-sheet";
  own.style.display = "none";
  canvas.append(sheet);
  const state = { svg, way, own, sheet, kit: undefined, longest: 0, watching: true, address: undefined };
  if (way === "shown") state.kit = await window.tessalineTest.loadBenchKit();
  window.insertBench = state;
  await frame();
  await new Promise((resolve) => setTimeout(resolve, 300));
  let last = performance.now();
  const watch = () => {
    const now = performance.now();
    state.longest = Math.max(state.longest, now - last);
    last = now;
    if (state.watching) requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
  await frame();
  await frame();
  state.longest = 0;
}

async function insert() {
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const { svg, way, sheet, kit } = window.insertBench;
  const start = performance.now();
  if (way === "rendered") sheet.innerHTML = svg;
  if (way === "shown") sheet.innerHTML = kit.boundTextRuns(svg).svg;
  if (way === "image") {
    const address = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
    window.insertBench.address = address;
    const image = new Image();
    image.style.cssText = "display:block;width:100%;height:auto";
    image.src = address;
    sheet.append(image);
    await image.decode().catch(() => undefined);
  }
  sheet.getBoundingClientRect();
  await frame();
  await frame();
  return performance.now() - start;
}

async function finish() {
  const state = window.insertBench;
  await new Promise((resolve) => setTimeout(resolve, 500));
  state.watching = false;
  state.sheet.remove();
  state.own.style.display = "";
  if (state.address) URL.revokeObjectURL(state.address);
  window.insertBench = undefined;
  return state.longest;
}

// Nanoseconds the thread has run, from the scheduler's figures.
async function threadRunTime(pid) {
  return Number((await readFile(`/proc/${pid}/task/${pid}/schedstat`, "utf8")).split(" ")[0]);
}

async function webProcess(app) {
  const pid = await app.pid();
  const { stdout } = await run("ps", ["-o", "pid=,comm=", "--ppid", String(pid)]);
  const web = stdout.split("\n").map((l) => l.trim().split(/\s+/)).find((f) => f[1]?.startsWith("WebKitWebProces"));
  if (!web) throw new Error("no web process");
  return Number(web[0]);
}

async function inPage(app, step, ...args) {
  const answer = await app.evaluate(`return await (${step})(...args);`, ...args);
  if (answer.error) throw new Error(answer.error);
  return answer.value;
}

async function measureOnce(app, pid, svg, way) {
  await inPage(app, prepare, svg, way);
  const before = await threadRunTime(pid);
  const painted = await inPage(app, insert);
  const cpu = ((await threadRunTime(pid)) - before) / 1e6;
  return { painted, cpu, longest: await inPage(app, finish) };
}

// The picture as the preview gets it; a busy machine may need longer than a render is usually allowed.
async function render(app, language, source) {
  const options = { sanitize: true, links: "allow", timeoutMs: 60000 };
  const answer = await app.evaluate("return await window.tessalineTest.renderDiagram(...args);", language, source, options);
  const result = answer.value;
  if (!result?.svg) throw new Error(`${language}: ${JSON.stringify(result?.failure ?? answer)}`);
  return result.svg;
}

const WAYS = { rendered: "as rendered", image: "as an image", shown: "as shown" };

// Every way `runs` times, the ways taking turns so that the machine's changing load falls on all alike.
async function measure(app, pid, label, svg, ways, idleCpu, times = runs) {
  const figures = Object.fromEntries(ways.map((way) => [way, []]));
  for (let i = 0; i < times; i += 1) {
    for (const way of ways) figures[way].push(await measureOnce(app, pid, svg, way));
  }
  for (const way of ways) {
    const rows = figures[way];
    const gaps = rows.map((r) => r.longest);
    console.log(
      `${label.padEnd(28)} ${WAYS[way].padEnd(12)} main thread ${ms(Math.max(0, median(rows.map((r) => r.cpu)) - idleCpu)).padStart(8)}` +
        ` | longest gap ${ms(median(gaps)).padStart(8)} (worst ${ms(Math.max(...gaps))})` +
        ` | painted ${ms(median(rows.map((r) => r.painted))).padStart(8)}`,
    );
  }
}

const app = await launch();
try {
  const pid = await webProcess(app);
  const nothing = [];
  for (let i = 0; i < runs; i += 1) nothing.push(await measureOnce(app, pid, "", "rendered"));
  const idleCpu = median(nothing.map((r) => r.cpu));
  const { stdout: load } = await run("cat", ["/proc/loadavg"]);
  console.log(
    `runs per figure: ${runs} (medians); showing nothing: main thread ${ms(idleCpu)} (subtracted below),` +
      ` longest gap ${ms(median(nothing.map((r) => r.longest)))}; load average ${load.split(" ").slice(0, 3).join(" ")}`,
  );

  const large = [
    ["graphviz", "graphviz-500-local.dot"],
    ["graphviz", "graphviz-500-cross.dot"],
    ["mermaid", "mermaid-200.mmd"],
    ["d2", "d2-100.d2"],
  ];
  for (const [language, file] of large) {
    const svg = await render(app, language, await readFile(path.join(inputs, file), "utf8"));
    await measure(app, pid, `${file} (${Math.round(svg.length / 1024)} KB)`, svg, ["rendered", "image", "shown"], idleCpu);
  }

  // One label of growing length: as one run its cost grows with the square of the length, as an image too.
  for (const length of [250, 500, 1000, 2000]) {
    const svg = await render(app, "graphviz", wideLabelGraphviz(length));
    await measure(app, pid, `label of ${length} characters`, svg, ["rendered", "image", "shown"], idleCpu, Math.min(runs, 3));
  }
  // The whole wide label would hold the page for minutes shown as rendered or as an image; only what the
  // preview shows is measured.
  const wide = await render(app, "graphviz", wideLabelGraphviz(200000));
  await measure(app, pid, "label of 200,000 characters", wide, ["shown"], idleCpu);
} finally {
  await app.close();
}
