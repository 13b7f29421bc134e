// Export figures measured inside the real program (WebKit): for the 2000 × 900 diagram (a 4000 × 1800
// raster), the time of each image export from the SVG to the written file, bytes handed to the shell
// included, split into rasterising, encoding and the transfer plus write; and the peak memory of the web
// process and of the shell while it runs (resident size sampled every 10 ms, with the level before).
// Run under a display: xvfb-run -a dbus-run-session -- node bench/export.mjs [runs]
import { readFile, rm, stat } from "node:fs/promises";
import path from "node:path";
import { launch } from "../tests/e2e/harness.mjs";
import { sizedGraphviz } from "../tests/e2e/diagramSources.mjs";

const runs = Number(process.argv[2] ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function residentKiB(pid) {
  const status = await readFile(`/proc/${pid}/status`, "utf8").catch(() => "");
  return Number(/^VmRSS:\s+(\d+)/m.exec(status)?.[1] ?? NaN);
}

async function webProcess(shellPid) {
  const children = (await readFile(`/proc/${shellPid}/task/${shellPid}/children`, "utf8")).trim().split(/\s+/);
  for (const pid of children) {
    const name = (await readFile(`/proc/${pid}/comm`, "utf8").catch(() => "")).trim();
    if (name.startsWith("WebKitWebProces")) return Number(pid);
  }
  throw new Error("no web process");
}

// Samples the resident size of both processes until `work` settles: the level before and the peak.
async function peaks(pids, work) {
  const base = await Promise.all(pids.map(residentKiB));
  const top = [...base];
  let done = false;
  const sampler = (async () => {
    while (!done) {
      const now = await Promise.all(pids.map(residentKiB));
      now.forEach((value, i) => (top[i] = Math.max(top[i], value)));
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  })();
  try {
    return { result: await work(), base: base.map((value) => value / 1024), top: top.map((value) => value / 1024) };
  } finally {
    done = true;
    await sampler;
  }
}

// One export with the page's own clock around each step; the file is written by the shell.
const STEPS = `
  const [format, svg] = args;
  const kit = await window.tessalineTest.loadExportKit();
  const t0 = performance.now();
  const raster = await kit.rasterizeSvg(svg);
  const t1 = performance.now();
  const bytes = format === "png" ? await kit.encodeRaster(raster, "image/png")
    : format === "jpg" ? await kit.encodeRaster(raster, "image/jpeg", kit.JPG_QUALITY)
    : format === "pdf" ? kit.rasterToPdf(raster) : kit.rasterToGif(raster);
  const t2 = performance.now();
  await window.tessalineTest.bridge.saveBytesAs(bytes, format);
  const t3 = performance.now();
  return { raster: [raster.width, raster.height], rasterize: t1 - t0, encode: t2 - t1, transfer: t3 - t2, total: t3 - t0, bytes: bytes.length };`;

const app = await launch();
try {
  const shellPid = await app.pid();
  const webPid = await webProcess(shellPid);
  const source = sizedGraphviz(2000, 900, "Wide");
  const rendered = await app.evaluate("return await window.tessalineTest.renderDiagram('graphviz', args[0], { background: 'white' });", source);
  const svg = rendered.value.svg;
  const target = path.join(app.home.home, "bench-export");
  console.log(`export of a 2000 × 900 Graphviz diagram (SVG ${svg.length} bytes), ${runs} runs per format, medians`);
  for (const format of ["png", "jpg", "pdf", "gif"]) {
    const figures = [];
    for (let i = 0; i < runs + 1; i += 1) {
      const file = `${target}.${format}`;
      await rm(file, { force: true });
      await app.bridge("automation_dialog_answers", { answers: [file] });
      const { result, base, top } = await peaks([webPid, shellPid], () => app.evaluate(STEPS, format, svg));
      if (result.error) throw new Error(`${format}: ${result.error}`);
      const size = (await stat(file)).size;
      if (size !== result.value.bytes) throw new Error(`${format}: wrote ${size} bytes of ${result.value.bytes}`);
      if (i > 0) figures.push({ ...result.value, webBase: base[0], web: top[0], shellBase: base[1], shell: top[1] }); // the first run loads the encoders
    }
    const pick = (key) => median(figures.map((figure) => figure[key]));
    const [w, h] = figures[0].raster;
    console.log(
      `${format.toUpperCase().padEnd(4)} ${w} × ${h}: total ${pick("total").toFixed(0)} ms` +
        ` (rasterise ${pick("rasterize").toFixed(0)}, encode ${pick("encode").toFixed(0)}, transfer + write ${pick("transfer").toFixed(0)})` +
        ` | file ${(pick("bytes") / 1024).toFixed(0)} KiB | peak RSS: web process ${pick("web").toFixed(0)} MiB` +
        ` (${pick("webBase").toFixed(0)} before), shell ${pick("shell").toFixed(0)} MiB (${pick("shellBase").toFixed(0)} before)`,
    );
  }
} finally {
  await app.close();
}
