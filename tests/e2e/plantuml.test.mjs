// PlantUML through the warm worker that the shell owns, in the real program.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { launch } from "./harness.mjs";
import { samples, slowPlantUml, templates } from "./diagramSources.mjs";

const run = promisify(execFile);
let app;

before(async () => {
  app = await launch();
});
after(() => app?.close());

async function render(target, source, options = {}) {
  const answer = await target.evaluate("return await window.tessalineTest.renderDiagram(...args);", "plantuml", source, options);
  if (answer.error) throw new Error(answer.error);
  return answer.value;
}

// The worker is a child of the program running our Java class.
async function workerPid(target) {
  const pid = await target.pid();
  const { stdout } = await run("pgrep", ["-P", String(pid), "-f", "tessaline.plantuml.PlantUmlWorker"]).catch(() => ({ stdout: "" }));
  return Number(stdout.split("\n")[0]) || null;
}

test("the PlantUML sample, the sequence template and a class diagram render; no worker before the first render", async () => {
  assert.equal(await workerPid(app), null, "the worker starts with the first PlantUML render, not with the program");
  const sources = [samples.plantuml, templates.find((t) => t.id === "plantuml-sequence").source,
    "@startuml\nclass Shape\nclass Circle\nclass Square\nShape <|-- Circle\nShape <|-- Square\n@enduml"];
  for (const source of sources) {
    const result = await render(app, source);
    assert.equal(result.failure, undefined, JSON.stringify(result.failure));
    assert.match(result.svg, /^<svg[\s>]/);
    assert.deepEqual(result.diagnostics, []);
  }
  assert.notEqual(await workerPid(app), null);
});

test("directives, remote includes and outside themes are checked before drawing", async () => {
  const missingEnd = await render(app, "@startuml\nA -> B");
  assert.equal(missingEnd.failure.message, "Invalid PlantUML source.");
  assert.deepEqual(missingEnd.failure.diagnostics.map((d) => d.code), ["MISSING_END"]);

  const bare = await render(app, "A -> B: no directives");
  assert.match(bare.svg, /^<svg[\s>]/);
  assert.deepEqual(bare.diagnostics.map((d) => [d.code, d.severity]), [["MISSING_START", "warning"]]);

  const include = await render(app, "@startuml\n!include https://example.com/style.puml\nA -> B\n@enduml");
  assert.deepEqual(include.failure.diagnostics.map((d) => d.code), ["REMOTE_INCLUDE_BLOCKED"]);

  const theme = await render(app, "@startuml\n!theme cerulean from https://example.com/themes\nA -> B\n@enduml");
  assert.deepEqual(theme.failure.diagnostics.map((d) => d.code), ["EXTERNAL_RESOURCE_BLOCKED"]);

  // Local files stay closed too: the worker runs PlantUML's sandbox profile.
  const local = await render(app, "@startuml\n!include /etc/hostname\nA -> B\n@enduml");
  assert.deepEqual(local.failure.diagnostics.map((d) => d.code), ["PLANTUML_RENDER_ERROR"]);
});

test("a syntax error names PlantUML's message and its line", async () => {
  const { failure } = await render(app, "@startuml\nA -> B: fine\nthis line is not PlantUML\n@enduml");
  assert.equal(failure.diagnostics.length, 1);
  assert.equal(failure.diagnostics[0].code, "PLANTUML_RENDER_ERROR");
  assert.match(failure.diagnostics[0].message, /\(line 3\)$/);
  assert.equal(failure.diagnostics[0].line, 3);
  // The same with a diagram theme, whose 19 skin parameters go in after the start line.
  const themed = await render(app, "@startuml\nA -> B: fine\nthis line is not PlantUML\n@enduml", { plantumlTheme: "ocean" });
  assert.match(themed.failure.diagnostics[0].message, /\(line 3\)$/);
  assert.equal(themed.failure.diagnostics[0].line, 3);
});

test("diagram themes colour the picture; a dark palette without background gets its canvas", async () => {
  const ocean = await render(app, samples.plantuml, { plantumlTheme: "ocean" });
  assert.match(ocean.svg, /#e0f2fe/i, "participants in the ocean primary colour");
  assert.match(ocean.svg, /#0284c7/i, "borders in the ocean border colour");

  const midnight = await render(app, samples.plantuml, { plantumlTheme: "midnight" });
  assert.match(midnight.svg, /^<svg[^>]*><rect data-diagram-background="palette" width="100%" height="100%" fill="#0f172a" pointer-events="none"\/>/);
  const white = await render(app, samples.plantuml, { plantumlTheme: "midnight", background: "white" });
  assert.match(white.svg, /data-diagram-background="white"/);
  assert.doesNotMatch(white.svg, /data-diagram-background="palette"/);
});

test("the window stays responsive while PlantUML draws a slow diagram", async () => {
  const probe = await app.evaluate(`
    const bridge = window.webkit.messageHandlers.tessaline;
    const started = performance.now();
    let done = false;
    const rendering = window.tessalineTest.renderDiagram("plantuml", args[0], { timeoutMs: 60000 }).then((r) => { done = true; return r; });
    const roundTrips = [];
    let frames = 0;
    const countFrames = () => { frames += 1; if (!done) requestAnimationFrame(countFrames); };
    requestAnimationFrame(countFrames);
    while (!done && roundTrips.length < 20) {
      const t = performance.now();
      await bridge.postMessage({ command: "platform_summary" });
      roundTrips.push(performance.now() - t);
      await new Promise((r) => setTimeout(r, 50));
    }
    const result = await rendering;
    return { ms: performance.now() - started, roundTrips, frames, failed: !!result.failure };`, slowPlantUml("responsive"));
  const { ms, roundTrips, frames, failed } = probe.value;
  assert.equal(failed, false);
  assert.ok(ms > 1000, `the diagram should take a while (${ms} ms)`);
  assert.ok(roundTrips.length >= 10, `commands kept being answered (${roundTrips.length})`);
  assert.ok(Math.max(...roundTrips) < 250, `every command answered promptly: ${roundTrips.map(Math.round).join(", ")}`);
  assert.ok(frames >= 10, `the page kept painting (${frames} frames)`);
});

test("a render past its time-out fails on time and the next render works", async () => {
  const started = Date.now();
  const late = await render(app, slowPlantUml("time-out"), { timeoutMs: 400 });
  const elapsed = Date.now() - started;
  assert.deepEqual(late.failure?.diagnostics.map((d) => d.code), ["RENDER_TIMEOUT"]);
  assert.ok(elapsed < 2000, `reported on time (${elapsed} ms)`);
  const next = await render(app, `${samples.plantuml}\n' after the time-out`);
  assert.equal(next.failure, undefined, JSON.stringify(next.failure));
});

test("killing the worker mid-render fails that render clearly; the next one starts a fresh worker", async () => {
  assert.equal((await render(app, `${samples.plantuml}\n' warm`)).failure, undefined, "the worker is up");
  const pending = render(app, slowPlantUml("killed"), { timeoutMs: 60000 });
  await new Promise((r) => setTimeout(r, 400));
  const pid = await workerPid(app);
  assert.ok(pid, "a worker is running");
  process.kill(pid, "SIGKILL");
  const { failure } = await pending;
  assert.match(failure?.message ?? "", /The PlantUML worker stopped unexpectedly \(killed by signal 9\)\./);
  const next = await render(app, `${samples.plantuml}\n' after the kill`);
  assert.equal(next.failure, undefined, JSON.stringify(next.failure));
  assert.notEqual(await workerPid(app), pid);
});

test("without Java or without the engine, rendering says what is missing", async () => {
  for (const [env, pattern] of [
    [{ TESSALINE_TEST_PLANTUML_JAVA: "/nonexistent/java" }, /no "java" program was found/],
    [{ TESSALINE_TEST_PLANTUML_JAR: "/nonexistent/plantuml.jar" }, /\/nonexistent\/plantuml\.jar is missing/],
  ]) {
    const broken = await launch({ env });
    try {
      for (let attempt = 0; attempt < 2; attempt += 1) {
        const { failure } = await render(broken, samples.plantuml);
        assert.match(failure?.message ?? "", pattern);
      }
    } finally {
      await broken.close();
    }
  }
});

test("without Graphviz's dot, class diagrams are laid out by PlantUML's own layout", async () => {
  const withoutDot = await launch({ env: { GRAPHVIZ_DOT: "/nonexistent/dot" } });
  try {
    const result = await render(withoutDot, "@startuml\nclass Shape\nclass Circle\nShape <|-- Circle\n@enduml");
    assert.equal(result.failure, undefined, JSON.stringify(result.failure));
    assert.match(result.svg, /Circle/);
  } finally {
    await withoutDot.close();
  }
});
