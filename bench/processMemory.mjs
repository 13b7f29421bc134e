// Memory of the program's web processes: the page with the editor and the render host each run in a
// WebKitWebProcess of their own. RSS counts shared library pages in each process; PSS shares them out,
// so the PSS total is what the two really cost together.
import { execFile } from "node:child_process";
import { readFile } from "node:fs/promises";
import { promisify } from "node:util";

const run = promisify(execFile);

async function pssKiB(pid) {
  const rollup = await readFile(`/proc/${pid}/smaps_rollup`, "utf8").catch(() => "");
  const match = /^Pss:\s+(\d+) kB/m.exec(rollup);
  return match ? Number(match[1]) : NaN;
}

/** [{ pid, rssMiB, pssMiB }] of every WebKitWebProcess child of the program. */
export async function webProcessMemory(app) {
  const pid = await app.pid();
  const { stdout } = await run("ps", ["-o", "pid=,rss=,comm=", "--ppid", String(pid)]);
  const rows = stdout.split("\n").map((line) => line.trim().split(/\s+/)).filter((fields) => fields[2]?.startsWith("WebKitWebProces"));
  return Promise.all(rows.map(async ([child, rss]) => ({ pid: Number(child), rssMiB: Number(rss) / 1024, pssMiB: (await pssKiB(child)) / 1024 })));
}

/** "RSS 297 + 508 = 805 MiB, PSS total 640 MiB" */
export function describeMemory(processes) {
  const sum = (values) => values.reduce((total, value) => total + value, 0);
  const rss = processes.map((p) => p.rssMiB);
  return `RSS ${rss.map((v) => v.toFixed(0)).join(" + ")} = ${sum(rss).toFixed(0)} MiB, PSS total ${sum(processes.map((p) => p.pssMiB)).toFixed(0)} MiB`;
}
