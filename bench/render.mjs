// Render figures measured inside the real program (WebKit): per language, the median pipeline render of the
// samples and of large inputs, the cached re-render, the same source through the raw library call with the
// overhead ratio, the split of a pipeline render into library / sanitising / the rest (the pipeline runs in
// the render host, the raw calls in the page), and the web processes' memory as each runtime loads.
// Run under a display: xvfb-run -a dbus-run-session -- node bench/render.mjs [runs]
// BENCH_LANGUAGES=graphviz (a comma-separated list) measures only those languages.
import { readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch } from "../tests/e2e/harness.mjs";
import { samples } from "../tests/e2e/diagramSources.mjs";
import { describeMemory, webProcessMemory } from "./processMemory.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const inputs = process.env.TESSALINE_BENCH_INPUTS ?? path.resolve(root, "../shared/bench-inputs");
const runs = Number(process.argv[2] ?? 9);
const warmups = Number(process.env.WARMUPS ?? 12);
const languages = (process.env.BENCH_LANGUAGES ?? "mermaid,graphviz,d2").split(",").map((name) => name.trim());

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(value < 10 ? 2 : 0)} ms`;
// A comment line makes each run's source distinct, so the cache cannot answer.
const comment = { mermaid: (n) => `\n%% run ${n}`, graphviz: (n) => `\n// run ${n}`, d2: (n) => `\n# run ${n}` };

async function pipeline(app, language, source, options = {}) {
  const answer = await app.evaluate("return await window.tessalineTest.renderDiagram(...args);", language, source, options);
  const result = answer.value;
  if (!result || result.failure) throw new Error(`${language}: ${JSON.stringify(result?.failure ?? answer)}`);
  return result;
}

async function timedPipeline(app, language, source, options = {}) {
  const answer = await app.evaluate(
    "const t = performance.now(); const r = await window.tessalineTest.renderDiagram(...args); return { r, ms: performance.now() - t };",
    language,
    source,
    options,
  );
  if (answer.value.r.failure) throw new Error(JSON.stringify(answer.value.r.failure));
  return answer.value.ms;
}

async function raw(app, language, source, options = {}) {
  const answer = await app.evaluate("return await (await window.tessalineTest.loadBenchKit()).rawRender(...args);", language, source, options);
  if (answer.error) throw new Error(answer.error);
  return answer.value;
}

async function measure(app, label, language, source, options = {}) {
  // WebKit compiles hot JavaScript and WebAssembly in tiers; each path (and D2's second runtime, which the
  // raw calls use) needs a number of renders before its times settle.
  for (let i = 0; i < warmups; i += 1) {
    await timedPipeline(app, language, source + comment[language](`warm ${i}`), options);
    await timedPipeline(app, language, source + comment[language](`warm bare ${i}`), { ...options, sanitize: false });
    await raw(app, language, source + comment[language](`warm raw ${i}`), options);
  }
  const piped = [];
  const unsanitized = [];
  const libraries = [];
  for (let i = 0; i < runs; i += 1) {
    piped.push(await timedPipeline(app, language, source + comment[language](i), options));
    unsanitized.push(await timedPipeline(app, language, source + comment[language](`bare ${i}`), { ...options, sanitize: false }));
    libraries.push((await raw(app, language, source + comment[language](`raw ${i}`), options)).ms);
  }
  const cachedSource = source + comment[language]("cached");
  await timedPipeline(app, language, cachedSource, options);
  const cached = [];
  for (let i = 0; i < runs; i += 1) cached.push(await timedPipeline(app, language, cachedSource, options));

  // The split: the library's own render (raw call), sanitising (pipeline minus the same pipeline without
  // sanitising) and the rest (pipeline without sanitising minus the library).
  const p = median(piped);
  const bare = median(unsanitized);
  const lib = median(libraries);
  const san = Math.max(0, p - bare);
  const rest = Math.max(0, bare - lib);
  console.log(
    `${label.padEnd(22)} pipeline ${ms(p).padStart(9)} | raw ${ms(lib).padStart(9)} | ratio ${(p / lib).toFixed(2)}` +
      ` | split: library ${ms(lib)}, sanitise ${ms(san)}, rest ${ms(rest)} (${((rest / p) * 100).toFixed(1)} %)` +
      ` | cached ${ms(median(cached))}`,
  );
}

const app = await launch();
try {
  console.log(`runs per figure: ${runs} (medians) after ${warmups} warm-up renders per path; WebKit's clock has a resolution of 1 ms`);
  const memory = [[`page ready`, await webProcessMemory(app)]];
  const large = {
    mermaid: ["mermaid-200.mmd", "Mermaid 200 nodes"],
    graphviz: ["graphviz-500-local.dot", "DOT 500 nodes"],
    d2: ["d2-100.d2", "D2 100 shapes"],
  };
  for (const language of languages) {
    await pipeline(app, language, samples[language]);
    memory.push([`+ ${language} runtime`, await webProcessMemory(app)]);
  }
  for (const language of languages) {
    await measure(app, `${language} sample`, language, samples[language]);
    const [file, label] = large[language];
    const source = await readFile(path.join(inputs, file), "utf8");
    await measure(app, label, language, source);
    // The whole Graphviz chain: its dark palette, the dark mark and its own background recoloured.
    if (language === "graphviz") await measure(app, `${label}, dark`, language, source, { theme: "dark", background: "dark" });
  }
  memory.push(["after the bench", await webProcessMemory(app)]);
  console.log("memory of the two web processes (the page with the editor and the render host):");
  for (const [what, processes] of memory) console.log(`  ${what.padEnd(18)} ${describeMemory(processes)}`);
} finally {
  await app.close();
}
