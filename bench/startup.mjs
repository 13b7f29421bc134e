// Start-up and size figures: time from launching the program to the page mounted (median of N runs,
// measured through WebKitWebDriver, so it includes the driver's own session set-up), the executable's
// size, and the page assets before and after Brotli.
// Run under a display: xvfb-run -a dbus-run-session -- node bench/startup.mjs [runs]
import { readdir, readFile, stat } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, executable } from "../tests/e2e/harness.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const runs = Number(process.argv[2] ?? 7);

async function folderSize(dir) {
  let total = 0;
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    total += entry.isDirectory() ? await folderSize(full) : (await stat(full)).size;
  }
  return total;
}

// When a process started, in ms since the epoch (10 ms resolution), from /proc.
async function processStartEpochMs(pid) {
  const fields = (await readFile(`/proc/${pid}/stat`, "utf8")).split(") ")[1].split(" ");
  const startTicks = Number(fields[19]);
  // /proc/stat's btime is whole seconds; the uptime gives the boot time to 10 ms.
  const uptimeSeconds = Number((await readFile("/proc/uptime", "utf8")).split(" ")[0]);
  const bootMs = Date.now() - uptimeSeconds * 1000;
  return bootMs + (startTicks * 1000) / 100;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

const ready = [];
const session = [];
const loaded = [];
for (let i = 0; i < runs; i += 1) {
  const app = await launch();
  ready.push(app.readyMs);
  session.push(app.sessionMs);
  const loadEnd = await app.execute(
    "const n = performance.getEntriesByType('navigation')[0]; return performance.timeOrigin + n.loadEventEnd;",
  );
  loaded.push(Math.round(loadEnd - (await processStartEpochMs(await app.pid()))));
  // Navigation timing inside the page: from the start of the document request to the mounted root.
  if (i === 0) {
    const timing = await app.execute(
      "const n = performance.getEntriesByType('navigation')[0]; return { loadEnd: Math.round(n.loadEventEnd), domReady: Math.round(n.domContentLoadedEventEnd) };",
    );
    console.log(`page navigation: DOMContentLoaded ${timing.domReady} ms, load ${timing.loadEnd} ms after the request`);
  }
  await app.close();
}
console.log(`program start → page load event: median ${median(loaded)} ms (runs: ${loaded.join(", ")})`);
console.log(`launch → page mounted: median ${median(ready)} ms (runs: ${ready.join(", ")})`);
console.log(`  of which WebDriver session up (program started, first page requested): median ${median(session)} ms`);
console.log(`executable ${path.relative(root, executable)}: ${kib((await stat(executable)).size)}`);
console.log(
  `page assets: ${kib(await folderSize(path.join(root, "build/page")))} built → ${kib(
    (await stat(path.join(root, "build/shell/generated/page-assets.bin"))).size,
  )} embedded with Brotli`,
);
