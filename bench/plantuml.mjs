// PlantUML figures: warm renders through the program's worker (the whole pipeline, measured in the page)
// against a fresh JVM per render (`java -jar plantuml.jar -tsvg -pipe`) on the same inputs, and the
// worker's memory. Run under a display: xvfb-run -a dbus-run-session -- node bench/plantuml.mjs [runs]
import { execFile, spawn } from "node:child_process";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { promisify } from "node:util";
import { fileURLToPath } from "node:url";
import { launch } from "../tests/e2e/harness.mjs";

const run = promisify(execFile);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const inputs = process.env.TESSALINE_BENCH_INPUTS ?? path.resolve(root, "../shared/bench-inputs");
const jar = path.join(root, "build/plantuml/plantuml.jar");
const runs = Number(process.argv[2] ?? 9);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function coldRender(source) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    const child = spawn("java", ["-Djava.awt.headless=true", "-jar", jar, "-tsvg", "-pipe"], { stdio: ["pipe", "ignore", "ignore"] });
    child.on("error", reject);
    child.on("exit", () => resolve(performance.now() - started));
    child.stdin.end(source);
  });
}

async function workerRss(app) {
  const pid = await app.pid();
  const { stdout } = await run("pgrep", ["-P", String(pid), "-f", "tessaline.plantuml.PlantUmlWorker"]);
  const status = await readFile(`/proc/${stdout.split("\n")[0]}/status`, "utf8");
  return Number(status.match(/^VmRSS:\s+(\d+)/m)[1]) / 1024;
}

const cases = [
  ["sequence, 40 messages", await readFile(path.join(inputs, "plantuml-40-messages.puml"), "utf8")],
  ["30 classes", await readFile(path.join(inputs, "plantuml-30-classes.puml"), "utf8")],
  ["syntax error", "@startuml\nA -> B: fine\nthis line is not PlantUML\n@enduml"],
];

const app = await launch();
try {
  console.log(`runs per figure: ${runs} (medians)`);
  for (const [label, source] of cases) {
    const warm = [];
    for (let i = -3; i < runs; i += 1) {
      // A comment after the start line makes each source new to the cache.
      const unique = source.replace(/@startuml\n/, `@startuml\n' run ${i}\n`);
      const answer = await app.evaluate(
        "const t = performance.now(); await window.tessalineTest.renderDiagram('plantuml', args[0]); return performance.now() - t;",
        unique,
      );
      if (i >= 0) warm.push(answer.value);
    }
    const cold = [];
    for (let i = 0; i < Math.min(runs, 5); i += 1) cold.push(await coldRender(source));
    const w = median(warm);
    const c = median(cold);
    console.log(`${label.padEnd(22)} warm ${w.toFixed(0).padStart(5)} ms | JVM per render ${c.toFixed(0).padStart(5)} ms | ${(c / w).toFixed(1)}× faster`);
  }
  console.log(`worker memory (RSS): ${(await workerRss(app)).toFixed(0)} MiB`);
} finally {
  await app.close();
}
