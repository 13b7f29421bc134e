import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  DiagramAbortError,
  DiagramError,
  DiagramInitializeTimeoutError,
  DiagramLimitError,
  DiagramTimeoutError,
  withRenderTimeout,
  type RenderResult,
} from "../contract";
import { deferred, settle, track } from "../contract/testing/deferred";
import { DiagramCore } from "./diagramCore";
import { coreWithFakeEngines } from "./testing/coreSetup";
import { fakeResult, FakeEngine } from "./testing/fakeEngine";

function stubSystemScheme(dark: boolean) {
  vi.stubGlobal("matchMedia", () => ({ matches: dark }));
}

beforeEach(() => stubSystemScheme(false));
afterEach(() => {
  vi.useRealTimers();
});

describe("DiagramCore.render", () => {
  it("renders through the engine with a resolved theme and no caller signal, and reports the metrics", async () => {
    stubSystemScheme(true);
    const { core, engine, events } = coreWithFakeEngines();
    const signal = new AbortController().signal;
    const result = await core.render("mermaid", "graph TD; a-->b", { theme: "system", signal, layout: "x" });

    expect(result).toMatchObject({ language: "mermaid", format: "svg", svg: "<svg>graph TD; a-->b</svg>" });
    expect(result.metrics).toEqual({ durationMs: 7, queueTimeMs: expect.any(Number), cached: false });
    expect(result.metrics.queueTimeMs).toBeGreaterThanOrEqual(0);
    const { signal: engineSignal, ...engineOptions } = engine("mermaid").renders[0]?.options ?? {};
    expect(engineOptions).toEqual({ theme: "dark", layout: "x" });
    expect(engineSignal).toBeInstanceOf(AbortSignal);
    expect(engineSignal).not.toBe(signal);
    expect(events).toEqual([
      { type: "render-start", language: "mermaid" },
      { type: "render-success", language: "mermaid", durationMs: 7, cached: false },
    ]);
  });

  it("fails an empty source with EMPTY_SOURCE after loading the runtime", async () => {
    const { core, engine, events } = coreWithFakeEngines();
    await expect(core.render("d2", "  \n \r\n ")).rejects.toMatchObject({
      diagnostics: [{ code: "EMPTY_SOURCE", message: "Diagram source is empty." }],
    });
    expect(engine("d2").initializeCalls).toBe(1);
    expect(events.at(-1)).toEqual({ type: "render-error", language: "d2", code: "EMPTY_SOURCE" });
  });

  it.each([
    ["a source of exactly the byte limit", "a".repeat(524288), undefined],
    ["one byte more", "a".repeat(524288) + "b", "SOURCE_TOO_LARGE"],
    ["multi-byte characters over the limit", "ж".repeat(262145), "SOURCE_TOO_LARGE"],
    ["20000 lines", Array(20000).fill("a").join("\n"), undefined],
    ["20000 lines each ending in a break", "a\n".repeat(20000), "TOO_MANY_LINES"],
  ])("checks the source limits first: %s", async (_label, source, code) => {
    const { core, created, events } = coreWithFakeEngines();
    const outcome = core.render("mermaid", source);
    if (code === undefined) {
      await expect(outcome).resolves.toMatchObject({ language: "mermaid" });
      return;
    }
    await expect(outcome).rejects.toBeInstanceOf(DiagramLimitError);
    await expect(outcome).rejects.toMatchObject({ diagnostics: [{ code }] });
    expect(created.get("mermaid")).toBeUndefined();
    expect(events).toEqual([]);
  });
});

describe("DiagramCore cache", () => {
  it("serves an identical request from the cache without rendering", async () => {
    const { core, engine, events } = coreWithFakeEngines();
    await core.render("mermaid", "graph TD; a-->b", { theme: "light" });
    const again = await core.render("mermaid", "graph TD; a-->b", { theme: "light" });

    expect(again.metrics).toEqual({ durationMs: 0, queueTimeMs: 0, cached: true });
    expect(engine("mermaid").renders).toHaveLength(1);
    expect(events.at(-1)).toEqual({ type: "render-success", language: "mermaid", durationMs: 0, cached: true });
  });

  it("returns a result too large for the cache without caching it", async () => {
    const { core, engine } = coreWithFakeEngines();
    const huge = "x".repeat(4194304);
    engine("mermaid").renderWith = (source) => Promise.resolve({ ...fakeResult("mermaid", source), svg: huge });
    await expect(core.render("mermaid", "a")).resolves.toMatchObject({ svg: huge });
    await expect(core.render("mermaid", "a")).resolves.toMatchObject({ metrics: { cached: false } });
    expect(engine("mermaid").renders).toHaveLength(2);
  });

  it("follows a change of the system colour scheme from the next request on", async () => {
    const { core, engine } = coreWithFakeEngines();
    await core.render("mermaid", "a", { theme: "system" });
    stubSystemScheme(true);
    const dark = await core.render("mermaid", "a", { theme: "system" });
    stubSystemScheme(false);
    const lightAgain = await core.render("mermaid", "a");

    expect(dark.metrics.cached).toBe(false);
    expect(lightAgain.metrics.cached).toBe(true);
    expect(engine("mermaid").renders.map((render) => render.options?.theme)).toEqual(["light", "dark"]);
  });
});

describe("DiagramCore in-flight sharing", () => {
  it("gives a second identical request the running render's result", async () => {
    const { core, engine } = coreWithFakeEngines();
    const held = engine("mermaid").holdRenders();
    const first = core.render("mermaid", "a");
    const second = core.render("mermaid", "a", { signal: new AbortController().signal });
    await settle();
    expect(held).toHaveLength(1);
    held[0]!.resolve(fakeResult("mermaid", "a"));
    const [one, two] = await Promise.all([first, second]);
    expect(two).toEqual(one);
    expect(one.metrics.cached).toBe(false);
  });

  it("lets a queued render with the same result find it in the cache instead of rendering again", async () => {
    const { core, engine } = coreWithFakeEngines();
    const held = engine("mermaid").holdRenders();
    const withDefault = core.render("mermaid", "a");
    const withOwnTimeout = core.render("mermaid", "a", { timeoutMs: 5000 });
    await settle();
    held[0]!.resolve(fakeResult("mermaid", "a"));
    await withDefault;
    const queued = await withOwnTimeout;
    expect(held).toHaveLength(1);
    expect(queued.metrics).toMatchObject({ durationMs: 0, cached: true });
  });

  it("releases an aborting caller at once while the render goes on and fills the cache", async () => {
    const { core, engine } = coreWithFakeEngines();
    const held = engine("d2").holdRenders();
    const controller = new AbortController();
    const leaving = track(core.render("d2", "x -> y", { signal: controller.signal }));
    const staying = core.render("d2", "x -> y");
    await settle();

    controller.abort();
    await settle();
    expect(leaving.state).toBe("rejected");
    expect(leaving.reason).toBeInstanceOf(DiagramAbortError);

    held[0]!.resolve(fakeResult("d2", "x -> y", 30));
    await expect(staying).resolves.toMatchObject({ metrics: { durationMs: 30, cached: false } });
    const later = await core.render("d2", "x -> y");
    expect(later.metrics).toEqual({ durationMs: 0, queueTimeMs: 0, cached: true });
    expect(held).toHaveLength(1);
  });

  it("gives a render up when its last caller leaves: a waiting one never starts", async () => {
    const { core, engine } = coreWithFakeEngines();
    const held = engine("mermaid").holdRenders();
    const running = core.render("mermaid", "first");
    const callers = [new AbortController(), new AbortController()];
    const waiting = callers.map((caller) => track(core.render("mermaid", "second", { signal: caller.signal })));
    await settle();
    callers[0]!.abort();
    await settle();
    expect(waiting.map((caller) => caller.state)).toEqual(["rejected", "pending"]);
    callers[1]!.abort();
    await settle();
    expect(waiting[1]!.reason).toBeInstanceOf(DiagramAbortError);

    held[0]!.resolve(fakeResult("mermaid", "first"));
    await running;
    await settle();
    expect(engine("mermaid").renders.map((render) => render.source)).toEqual(["first"]);
    expect(core.rendersStarted).toBe(1);
  });

  it("tells a running engine to stop once nobody waits, and a new identical request starts afresh", async () => {
    const { core, engine } = coreWithFakeEngines();
    const held = engine("d2").holdRenders();
    const caller = new AbortController();
    void core.render("d2", "x", { signal: caller.signal }).catch(() => undefined);
    await settle();
    const engineSignal = engine("d2").renders[0]?.options?.signal;
    expect(engineSignal?.aborted).toBe(false);
    caller.abort();
    expect(engineSignal?.aborted).toBe(true);

    const again = core.render("d2", "x");
    await settle();
    held[0]!.reject(new DiagramAbortError("d2"));
    await settle();
    held[1]!.resolve(fakeResult("d2", "x", 12));
    await expect(again).resolves.toMatchObject({ metrics: { durationMs: 12, cached: false } });
    expect(held).toHaveLength(2);
  });

  it("refuses a request whose signal is already aborted without starting anything", async () => {
    const { core, created, events } = coreWithFakeEngines();
    await expect(core.render("mermaid", "a", { signal: AbortSignal.abort() })).rejects.toBeInstanceOf(
      DiagramAbortError,
    );
    expect(created.size).toBe(0);
    expect(events).toEqual([]);
  });
});

describe("DiagramCore queue", () => {
  it("refuses the next distinct request when 16 wait behind a running one; other languages go on", async () => {
    const { core, engine, events } = coreWithFakeEngines();
    const held = engine("mermaid").holdRenders();
    const accepted = Array.from({ length: 17 }, (_, index) => track(core.render("mermaid", `graph ${index}`)));
    const refused = track(core.render("mermaid", "graph 17"));
    await settle();

    expect(refused.state).toBe("rejected");
    expect(refused.reason).toBeInstanceOf(DiagramLimitError);
    expect((refused.reason as Error).message).toBe("Render queue limit of 16 reached.");
    expect(events).toContainEqual({ type: "render-error", language: "mermaid", code: "QUEUE_FULL" });
    expect(accepted.every((request) => request.state === "pending")).toBe(true);
    await expect(core.render("d2", "a -> b")).resolves.toMatchObject({ language: "d2" });
    expect(held).toHaveLength(1);
  });

  it("keeps the language's queue until a timed-out render's runtime has finished, and caches nothing", async () => {
    vi.useFakeTimers();
    const { core, engine, events } = coreWithFakeEngines();
    const runtime = deferred<RenderResult>();
    const mermaid = engine("mermaid");
    mermaid.renderWith = () => withRenderTimeout(runtime.promise, "mermaid", 100);
    const timedOut = track(core.render("mermaid", "slow"));
    await vi.advanceTimersByTimeAsync(0);
    mermaid.renderWith = (source) => Promise.resolve(fakeResult("mermaid", source));
    const next = track(core.render("mermaid", "quick"));

    await vi.advanceTimersByTimeAsync(100);
    expect(timedOut.reason).toBeInstanceOf(DiagramTimeoutError);
    expect(events).toContainEqual({ type: "render-error", language: "mermaid", code: "RENDER_TIMEOUT" });
    expect(mermaid.renders.map((render) => render.source)).toEqual(["slow"]);

    runtime.resolve(fakeResult("mermaid", "slow"));
    await vi.advanceTimersByTimeAsync(0);
    expect(next.state).toBe("resolved");
    await core.render("mermaid", "slow");
    expect(mermaid.renders.map((render) => render.source)).toEqual(["slow", "quick", "slow"]);
  });
});

describe("DiagramCore events", () => {
  const twoDiagnostics = new DiagramError("bad", "mermaid", [
    { severity: "error", code: "MERMAID_RENDER_ERROR", message: "bad", engine: "mermaid" },
    { severity: "error", code: "OTHER", message: "x", engine: "mermaid" },
  ]);

  it.each([
    ["the first diagnostic's code", twoDiagnostics, "MERMAID_RENDER_ERROR"],
    ["DIAGRAM_ERROR for a diagram error without diagnostics", new DiagramError("bad", "mermaid"), "DIAGRAM_ERROR"],
    ["UNKNOWN_ERROR for a plain error", new TypeError("sanitiser broke"), "UNKNOWN_ERROR"],
    ["UNKNOWN_ERROR for a thrown string", "worker died", "UNKNOWN_ERROR"],
  ])("report a failed render with %s and pass the failure on", async (_label, failure, code) => {
    const { core, engine, events } = coreWithFakeEngines();
    engine("mermaid").renderWith = () => Promise.reject(failure);
    await expect(core.render("mermaid", "a")).rejects.toBe(failure);
    expect(events).toEqual([
      { type: "render-start", language: "mermaid" },
      { type: "render-error", language: "mermaid", code },
    ]);
  });

  it("report a language without a renderer as DIAGRAM_ERROR", async () => {
    const { core, events } = coreWithFakeEngines(["mermaid"]);
    const outcome = core.render("plantuml", "@startuml\n@enduml");
    await expect(outcome).rejects.toThrow(new DiagramError("No renderer registered for plantuml.", "plantuml"));
    await expect(outcome).rejects.toMatchObject({ diagnostics: [] });
    expect(events.at(-1)).toEqual({ type: "render-error", language: "plantuml", code: "DIAGRAM_ERROR" });
  });

  it("are harmless when the listener throws", async () => {
    const core = new DiagramCore({
      onEvent: () => {
        throw new Error("listener broke");
      },
    });
    const engine = new FakeEngine("graphviz");
    core.register("graphviz", () => engine);
    await expect(core.render("graphviz", "digraph {}")).resolves.toMatchObject({ svg: "<svg>digraph {}</svg>" });
    engine.renderWith = () => Promise.reject(new Error("engine broke"));
    await expect(core.render("graphviz", "digraph { a }")).rejects.toThrow("engine broke");
    await core.dispose();
  });
});

describe("DiagramCore engine initialisation", () => {
  it("initialises an engine once for all its renders", async () => {
    const { core, engine } = coreWithFakeEngines();
    await Promise.all([core.render("mermaid", "a"), core.render("mermaid", "b")]);
    await core.render("mermaid", "c");
    expect(engine("mermaid").initializeCalls).toBe(1);
  });

  it("tries again on the next render after a failed initialisation", async () => {
    const { core, engine } = coreWithFakeEngines();
    const mermaid = engine("mermaid");
    mermaid.initializeWith = () => Promise.reject(new Error("chunk failed to load"));
    await expect(core.render("mermaid", "a")).rejects.toThrow("chunk failed to load");
    mermaid.initializeWith = () => Promise.resolve();
    await expect(core.render("mermaid", "a")).resolves.toMatchObject({ svg: "<svg>a</svg>" });
    expect(mermaid.initializeCalls).toBe(2);
  });

  it("gives up waiting at the deadline while the initialisation goes on", async () => {
    vi.useFakeTimers();
    const { core, engine, events } = coreWithFakeEngines(["mermaid"], { initializeTimeoutMs: 50 });
    const loading = deferred<void>();
    const mermaid = engine("mermaid");
    mermaid.initializeWith = () => loading.promise;

    const first = track(core.render("mermaid", "a"));
    await vi.advanceTimersByTimeAsync(50);
    expect(first.reason).toBeInstanceOf(DiagramInitializeTimeoutError);
    expect((first.reason as Error).message).toBe("Loading the mermaid runtime exceeded 50 ms.");
    expect(events.at(-1)).toEqual({ type: "render-error", language: "mermaid", code: "ENGINE_INITIALIZE_TIMEOUT" });

    const second = core.render("mermaid", "a");
    loading.resolve();
    await expect(second).resolves.toMatchObject({ svg: "<svg>a</svg>" });
    expect(mermaid.initializeCalls).toBe(1);
  });

  it("starts over after an initialisation that timed out and then failed", async () => {
    vi.useFakeTimers();
    const { core, engine } = coreWithFakeEngines(["d2"], { initializeTimeoutMs: 50 });
    const loading = deferred<void>();
    const d2 = engine("d2");
    d2.initializeWith = () => loading.promise;
    const first = track(core.render("d2", "a"));
    await vi.advanceTimersByTimeAsync(50);
    expect(first.reason).toBeInstanceOf(DiagramInitializeTimeoutError);

    loading.reject(new Error("worker failed"));
    await vi.advanceTimersByTimeAsync(0);
    d2.initializeWith = () => Promise.resolve();
    await expect(core.render("d2", "a")).resolves.toMatchObject({ language: "d2" });
    expect(d2.initializeCalls).toBe(2);
  });
});
