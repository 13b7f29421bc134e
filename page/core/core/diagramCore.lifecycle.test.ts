import { beforeEach, describe, expect, it, vi } from "vitest";
import { DiagramDisposedError, DiagramError } from "../contract";
import { deferred, settle, track } from "../contract/testing/deferred";
import { createCoreWithoutEngines, DiagramCore } from "./diagramCore";
import { coreWithFakeEngines } from "./testing/coreSetup";
import { fakeResult, FakeEngine } from "./testing/fakeEngine";

beforeEach(() => {
  vi.stubGlobal("matchMedia", () => ({ matches: false }));
});

describe("creating a core", () => {
  it.each([
    [{ cacheEntries: 0 }, "cacheEntries must be a positive integer."],
    [{ initializeTimeoutMs: 60001 }, "initializeTimeoutMs must not exceed 60000."],
  ])("refuses limits %j", (limits, message) => {
    expect(() => new DiagramCore({ limits })).toThrow(new RangeError(message));
    expect(() => createCoreWithoutEngines({ limits })).toThrow(RangeError);
  });

  it("starts with the default limits and no renderers", () => {
    const core = createCoreWithoutEngines();
    expect(core.limits.maxQueueDepth).toBe(16);
    expect(core.supports("mermaid")).toBe(false);
    expect(core.disposed).toBe(false);
  });
});

describe("registering engines", () => {
  it("chains, and creates each engine once on first use", () => {
    const core = new DiagramCore();
    const factory = vi.fn(() => new FakeEngine("graphviz"));
    expect(core.register("graphviz", factory)).toBe(core);
    expect(core.supports("graphviz")).toBe(true);
    expect(factory).not.toHaveBeenCalled();
    expect(core.engine("graphviz")).toBe(core.engine("graphviz"));
    expect(factory).toHaveBeenCalledTimes(1);
  });

  it("fails to look up a language without a factory with a diagram error and no diagnostics", () => {
    const core = new DiagramCore();
    expect(() => core.engine("d2")).toThrow(new DiagramError("No renderer registered for d2.", "d2"));
  });

  it("replaces the live engine, empties the cache and disposes the old engine without waiting", async () => {
    const { core, engine, factoryFor } = coreWithFakeEngines();
    await core.render("mermaid", "a");
    await core.render("d2", "b");
    const old = engine("mermaid");
    old.disposeWith = () => new Promise(() => {});

    core.register("mermaid", factoryFor("mermaid"));
    expect(old.disposeCalls).toBe(1);
    const replacement = engine("mermaid");
    expect(replacement).not.toBe(old);

    await expect(core.render("mermaid", "a")).resolves.toMatchObject({ metrics: { cached: false } });
    await expect(core.render("d2", "b")).resolves.toMatchObject({ metrics: { cached: false } });
    expect(replacement.initializeCalls).toBe(1);
  });

  it("ignores a failing disposal of the replaced engine", async () => {
    const { core, engine, factoryFor } = coreWithFakeEngines();
    engine("mermaid").disposeWith = () => Promise.reject(new Error("could not stop worker"));
    core.register("mermaid", factoryFor("mermaid"));
    await settle();
    await expect(core.render("mermaid", "a")).resolves.toBeDefined();
  });
});

describe("disposing the core", () => {
  it("fails waiting requests with a plain error and lets the running one finish first", async () => {
    const { core, engine, events } = coreWithFakeEngines();
    const mermaid = engine("mermaid");
    const held = mermaid.holdRenders();
    const running = track(core.render("mermaid", "running"));
    const waiting = track(core.render("mermaid", "waiting"));
    await settle();

    const disposal = track(core.dispose());
    await settle();
    expect(waiting.state).toBe("rejected");
    expect(waiting.reason).not.toBeInstanceOf(DiagramError);
    expect((waiting.reason as Error).message).toBe("Diagram Core disposed.");
    expect(disposal.state).toBe("pending");
    expect(mermaid.disposeCalls).toBe(0);

    held[0]!.resolve(fakeResult("mermaid", "running"));
    await settle();
    expect(running.state).toBe("resolved");
    expect(disposal.state).toBe("resolved");
    expect(mermaid.disposeCalls).toBe(1);
    expect(events.filter((event) => event.type === "engine-dispose")).toEqual([
      { type: "engine-dispose", language: "mermaid" },
    ]);
  });

  it("refuses everything afterwards, and a second disposal does nothing", async () => {
    const { core, engine, events } = coreWithFakeEngines();
    const mermaid = engine("mermaid");
    await core.dispose();
    await core.dispose();

    await expect(core.render("mermaid", "a")).rejects.toThrow(new DiagramDisposedError("mermaid"));
    await expect(core.render("mermaid", "a")).rejects.toThrow("Diagram Core has been disposed.");
    expect(() => core.engine("mermaid")).toThrow(DiagramDisposedError);
    expect(() => core.register("d2", () => new FakeEngine("d2"))).toThrow(DiagramDisposedError);
    expect(mermaid.disposeCalls).toBe(1);
    expect(events.filter((event) => event.type === "engine-dispose")).toHaveLength(1);
  });

  it("fails a render whose engine was still loading when the core was disposed", async () => {
    const { core, engine } = coreWithFakeEngines();
    const loading = deferred<void>();
    const d2 = engine("d2");
    d2.initializeWith = () => loading.promise;
    const render = track(core.render("d2", "a"));
    await settle();
    const disposal = core.dispose();
    loading.resolve();
    await disposal;
    expect(render.reason).toBeInstanceOf(DiagramDisposedError);
    expect(d2.renders).toEqual([]);
  });

  it("disposes every live engine, also when one of them fails to dispose", async () => {
    const { core, engine, events } = coreWithFakeEngines(["mermaid", "graphviz", "d2"]);
    engine("mermaid").disposeWith = () => Promise.reject(new Error("stuck"));
    const graphviz = engine("graphviz");
    await core.dispose();
    expect(graphviz.disposeCalls).toBe(1);
    expect(events).toEqual([
      { type: "engine-dispose", language: "mermaid" },
      { type: "engine-dispose", language: "graphviz" },
    ]);
  });
});
