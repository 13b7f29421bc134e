import { describe, expect, it, vi } from "vitest";
import { DiagramAbortError, DiagramError, renderErrorText } from "../contract";
import { settle, track } from "../contract/testing/deferred";
import { coreWithFakeEngines } from "../core/testing/coreSetup";
import { fakeResult } from "../core/testing/fakeEngine";
import { RemoteDiagramCore, warmUpInTurn, type CommandInvoker } from "./remoteDiagramCore";
import { RASTER_ABOVE_BYTES } from "./pictureRaster";
import { createRenderHostService } from "./renderHostService";

/** The page's core wired to a host service the way the shell wires them: JSON text both ways. */
function remoteWithHost(limits = {}) {
  const setup = coreWithFakeEngines(["mermaid", "d2"], limits);
  const service = createRenderHostService(setup.core);
  const commands: string[] = [];
  const methods: Record<string, string> = {
    render_diagram: "render",
    render_cancel: "cancel",
    render_warm_up: "warmUp",
  };
  const invoke: CommandInvoker = async (command, args = {}) => {
    commands.push(command);
    const argument = command === "render_diagram" ? args.request : args;
    return JSON.parse(await service.call(methods[command]!, JSON.stringify(argument)));
  };
  return { ...setup, remote: new RemoteDiagramCore(invoke), commands };
}

describe("RemoteDiagramCore with the render host", () => {
  it("hands back the host's result, and its failures as diagram errors with the same diagnostics", async () => {
    const { remote, engine } = remoteWithHost({ maxSourceBytes: 8 });
    const result = await remote.render("mermaid", "graph", { theme: "dark", background: "gray" });
    expect(result).toEqual({ ...fakeResult("mermaid", "graph"), metrics: { durationMs: 7, queueTimeMs: expect.any(Number), cached: false } });
    expect(engine("mermaid").renders[0]?.options).toMatchObject({ theme: "dark", background: "gray" });

    const failure = await remote.render("mermaid", "far too long").catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(DiagramError);
    expect(failure).toMatchObject({ name: "DiagramLimitError", language: "mermaid" });
    expect(renderErrorText(failure)).toBe("Source is 12 bytes; limit is 8.");
  });

  it("releases a caller that gives up at once; a request given up while it waits is never sent", async () => {
    const { remote, engine, commands } = remoteWithHost();
    const held = engine("d2").holdRenders();
    const first = remote.render("d2", "a -> b");
    await settle();
    const typing = [1, 2, 3].map(() => new AbortController());
    const superseded = typing.map((caller, i) => track(remote.render("d2", `a -> b${i}`, { signal: caller.signal })));
    await settle();
    for (const caller of typing.slice(0, 2)) caller.abort();
    await settle();
    expect(superseded.map((caller) => caller.state)).toEqual(["rejected", "rejected", "pending"]);
    expect(superseded[0]?.reason).toBeInstanceOf(DiagramAbortError);

    held[0]!.resolve(fakeResult("d2", "a -> b"));
    await first;
    await settle();
    held[1]!.resolve(fakeResult("d2", "a -> b2"));
    await settle();
    expect(superseded[2]?.state).toBe("resolved");
    expect(engine("d2").renders.map((render) => render.source)).toEqual(["a -> b", "a -> b2"]);
    expect(commands.filter((command) => command === "render_diagram")).toHaveLength(2);
    expect(commands.filter((command) => command === "render_cancel")).toHaveLength(0);
    expect(remote.stats()).toEqual({ requested: 4, started: 2 });
  });

  it("sends a language's renders one at a time to a host that reads messages only between drawings", async () => {
    // The host's thread is busy while it draws: a message reaches it only after the drawing in hand.
    const { core, engine } = coreWithFakeEngines(["mermaid"]);
    const service = createRenderHostService(core);
    const held = engine("mermaid").holdRenders();
    let hostFree = Promise.resolve();
    const sent: string[] = [];
    const invoke: CommandInvoker = (command, args = {}) => {
      const method = command === "render_diagram" ? "render" : "cancel";
      const argument = command === "render_diagram" ? args.request : args;
      if (command === "render_diagram") sent.push((args.request as { source: string }).source);
      const answer = hostFree.then(async () => JSON.parse(await service.call(method, JSON.stringify(argument))));
      if (command === "render_diagram") hostFree = answer.then(() => undefined, () => undefined);
      return answer;
    };
    const remote = new RemoteDiagramCore(invoke);

    let typed = new AbortController();
    const keys = ["a", "ab", "abc", "abcd"].map((text) => {
      typed.abort();
      typed = new AbortController();
      return track(remote.render("mermaid", `graph ${text}`, { signal: typed.signal }));
    });
    await settle();
    expect(sent).toEqual(["graph a"]);
    expect(keys.slice(0, 3).map((key) => key.state)).toEqual(["rejected", "rejected", "rejected"]);

    held[0]!.resolve(fakeResult("mermaid", "graph a"));
    await settle();
    expect(sent).toEqual(["graph a", "graph abcd"]);
    // The superseded text's picture reached no one.
    expect(remote.newestPicture()).toBe("");
    held[1]!.resolve(fakeResult("mermaid", "graph abcd"));
    await settle();
    expect(keys[3]?.state).toBe("resolved");
    expect(remote.newestPicture()).toBe(fakeResult("mermaid", "graph abcd").svg);
    expect(engine("mermaid").renders.map((render) => render.source)).toEqual(["graph a", "graph abcd"]);
  });

  it("adds the host's bitmap to a large picture when asked, and goes without one when drawing it fails", async () => {
    const { core, engine } = coreWithFakeEngines(["d2"]);
    const drawn: string[] = [];
    let failDrawing = false;
    const service = createRenderHostService(core, async (svg, width) => {
      drawn.push(svg);
      expect(width).toEqual({ width: 600, background: "#fff" });
      if (failDrawing) throw new Error("tainted canvas");
      return { dataUrl: "data:image/png;base64,AAAA", width: 4, height: 2, labelsCut: false };
    });
    const remote = new RemoteDiagramCore(async (command, args = {}) =>
      JSON.parse(await service.call(command === "render_diagram" ? "render" : "cancel", JSON.stringify(command === "render_diagram" ? args.request : args))),
    );
    const big = (source: string) => ({ ...fakeResult("d2", source), svg: `<svg>${"x".repeat(RASTER_ABOVE_BYTES)}</svg>` });
    const held = engine("d2").holdRenders();

    const asked = remote.render("d2", "large", { raster: { width: 600, background: "#fff" } });
    await settle();
    held[0]!.resolve(big("large"));
    expect((await asked).raster).toEqual({ dataUrl: "data:image/png;base64,AAAA", width: 4, height: 2, labelsCut: false });

    const notAsked = remote.render("d2", "large too");
    await settle();
    held[1]!.resolve(big("large too"));
    const small = remote.render("d2", "small", { raster: { width: 600, background: "#fff" } });
    await settle();
    held[2]!.resolve(fakeResult("d2", "small"));
    failDrawing = true;
    const failing = remote.render("d2", "large again", { raster: { width: 600, background: "#fff" } });
    await settle();
    held[3]!.resolve(big("large again"));
    // A request as WebDriver hands it on, its absent options as null, renders without a bitmap.
    const odd = remote.render("d2", "large odd", { raster: null as never });
    await settle();
    held[4]!.resolve(big("large odd"));
    const answers = await Promise.all([notAsked, small, failing, odd]);
    expect(answers.map((answer) => "raster" in answer)).toEqual([false, false, false, false]);
    expect(answers[2]?.svg).toBe(big("x").svg);
    expect(drawn).toHaveLength(2);
  });

  it("knows an engine as loaded after a warm-up or any answer of the engine, but not after a loading failure", async () => {
    const { remote, engine } = remoteWithHost();
    const changed = vi.fn();
    remote.subscribe(changed);
    await warmUpInTurn(remote, ["mermaid"]);
    expect(remote.isLoaded("mermaid")).toBe(true);
    expect(engine("mermaid").initializeCalls).toBe(1);
    expect(changed).toHaveBeenCalledTimes(1);

    await remote.render("d2", "  ").catch(() => undefined);
    expect(remote.isLoaded("d2")).toBe(true);

    const failingLoad = new RemoteDiagramCore(async () => ({
      started: 0,
      failure: { name: "DiagramInitializeTimeoutError", message: "Loading the d2 runtime exceeded 60000 ms.", diagnostics: [{ severity: "error", code: "ENGINE_INITIALIZE_TIMEOUT", message: "Loading the d2 runtime exceeded 60000 ms.", engine: "d2" }] },
    }));
    await failingLoad.render("d2", "a").catch(() => undefined);
    expect(failingLoad.isLoaded("d2")).toBe(false);
  });

  it("passes on a failure of the bridge itself, and a warm-up failure only leaves the engine cold", async () => {
    const broken = new RemoteDiagramCore(() => Promise.reject(new Error("The render host did not answer: gone.")));
    await expect(broken.render("mermaid", "graph")).rejects.toThrow("The render host did not answer: gone.");
    await warmUpInTurn(broken, ["mermaid", "d2"]);
    expect(broken.isLoaded("mermaid")).toBe(false);
  });
});
