// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { DiagramError, renderErrorText } from "../contract";
import { deferred } from "../contract/testing/deferred";
import { D2Engine, d2RenderOptions, type D2Runtime } from "./d2Engine";
import { DrawingEngine } from "../core/drawingEngine";

describe("d2RenderOptions", () => {
  it.each([
    [{ theme: "dark" as const }, 200],
    [{ theme: "light" as const }, 0],
    [{}, 0],
    [{ d2Theme: "terminal" }, 300],
    [{ d2Theme: "terminal", themeId: 4 }, 4],
    [{ d2Theme: "unknown", theme: "dark" as const }, 200],
  ])("picks the theme id for %j", (options, themeID) => {
    expect(d2RenderOptions(options).themeID).toBe(themeID);
  });

  it("leaves out what was not given and always asks for no XML declaration", () => {
    expect(d2RenderOptions({})).toEqual({ layout: "dagre", sketch: false, themeID: 0, noXMLTag: true });
    expect(d2RenderOptions({ layout: "elk", sketch: true, darkThemeId: 200, pad: 10, scale: 0.5 })).toEqual({
      layout: "elk", sketch: true, themeID: 0, darkThemeID: 200, pad: 10, scale: 0.5, noXMLTag: true,
    });
  });
});

const SVG = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="4" height="4"/></svg>';

function fakeD2(overrides: Partial<D2Runtime> = {}) {
  const log: string[] = [];
  const runtime: D2Runtime = {
    compile: async (_source, options) => {
      log.push(`compile ${JSON.stringify(options)}`);
      return { diagram: { name: "d" }, renderOptions: { pad: 100, themeID: 8 } };
    },
    render: async (_diagram, options) => {
      log.push(`render ${JSON.stringify(options)}`);
      return SVG;
    },
    worker: { terminate: () => void log.push("terminate") },
    ...overrides,
  };
  return { runtime, log };
}

describe("D2Engine", () => {
  it("renders with the compiler's options overlaid by its own, then sanitises and adds the background", async () => {
    const { runtime, log } = fakeD2();
    const result = await new DrawingEngine(new D2Engine(async () => runtime)).render("a -> b", { themeId: 4, background: "gray" });
    expect(log[1]).toBe('render {"pad":100,"themeID":4,"layout":"dagre","sketch":false,"noXMLTag":true}');
    expect(result.svg).toContain('fill="#6b7280"');
    expect(result.diagnostics).toEqual([]);
  });

  it("reports a compile error from a render as D2_RENDER_ERROR and from validation as D2_COMPILE_ERROR", async () => {
    const { runtime } = fakeD2({
      compile: async () => {
        throw new Error("1:6: unexpected end of input");
      },
    });
    const engine = new DrawingEngine(new D2Engine(async () => runtime));
    const failure = (await engine.render("a -> ").catch((e: unknown) => e)) as DiagramError;
    expect(failure).toBeInstanceOf(DiagramError);
    expect(failure.diagnostics.map((d) => [d.code, d.message])).toEqual([["D2_RENDER_ERROR", "1:6: unexpected end of input"]]);
    expect((await engine.validate("a -> ")).map((d) => d.code)).toEqual(["D2_COMPILE_ERROR"]);
  });

  // What D2 0.1.33 throws for these texts (taken from the library in Node).
  it.each([
    [
      "an open map",
      '[{"range":"index,0:8:8-1:0:10","errmsg":"index:1:9: maps must be terminated with }"}]',
      [["1:9 maps must be terminated with }", 1, 9]],
    ],
    [
      "two faults",
      '[{"range":"index,1:9:14-1:13:18","errmsg":"index:2:10: unknown shape \\"nope\\""},{"range":"index,2:3:28-3:0:30","errmsg":"index:3:4: arrays must be terminated with ]"}]',
      [
        ['2:10 unknown shape "nope"', 2, 10],
        ["3:4 arrays must be terminated with ]", 3, 4],
      ],
    ],
    [
      "a fault inside an imported file",
      '[{"range":"shapes.d2,4:0:40-4:3:43","errmsg":"shapes.d2:5:1: unexpected text"}]',
      [["shapes.d2:5:1 unexpected text", undefined, undefined]],
    ],
    ["a range without a located message", '[{"range":"index,6:2:80-6:4:82","errmsg":"bad edge"}]', [["7:3 bad edge", 7, 3]]],
  ])("shows D2's report of %s as line:column lines, at the user's line and column", async (_what, report, expected) => {
    const { runtime } = fakeD2({
      compile: async () => {
        throw new Error(report);
      },
    });
    const engine = new DrawingEngine(new D2Engine(async () => runtime));
    const failure = (await engine.render("a -> ").catch((e: unknown) => e)) as DiagramError;
    expect(failure).toBeInstanceOf(DiagramError);
    expect(failure.diagnostics.map((d) => [d.message, d.line, d.column])).toEqual(expected);
    expect(failure.diagnostics.every((d) => d.code === "D2_RENDER_ERROR")).toBe(true);
    expect(renderErrorText(failure)).toBe(expected.map(([message]) => message).join("\n"));
    expect((await engine.validate("a -> ")).map((d) => d.message)).toEqual(expected.map(([message]) => message));
  });

  it.each([
    ["a fresh runtime draws it", 1, null],
    ["the second failure is shown", 2, "RuntimeError: unreachable"],
  ])("ends a runtime that failed by itself and tries once more: %s", async (_what, failures, shown) => {
    const made: ReturnType<typeof fakeD2>[] = [];
    const loader = async () => {
      const runtime = fakeD2(
        made.length < failures
          ? {
              render: async () => {
                throw new Error("RuntimeError: unreachable");
              },
            }
          : {},
      );
      made.push(runtime);
      return runtime.runtime;
    };
    const engine = new DrawingEngine(new D2Engine(loader));
    const outcome = await engine.render("a -> b").then(
      (result) => result.svg,
      (failure: unknown) => failure as DiagramError,
    );
    expect(made).toHaveLength(2);
    expect(made[0]!.log).toContain("terminate");
    if (shown === null) {
      expect(outcome).toContain("<rect");
    } else {
      expect(outcome).toBeInstanceOf(DiagramError);
      expect((outcome as DiagramError).diagnostics.map((d) => [d.code, d.message])).toEqual([["D2_RENDER_ERROR", shown]]);
    }
  });

  it("does not try again after D2 reported errors in the text", async () => {
    let loads = 0;
    const { runtime } = fakeD2({
      compile: async () => {
        throw new Error('[{"range":"index,0:8:8-1:0:10","errmsg":"index:1:9: maps must be terminated with }"}]');
      },
    });
    const engine = new DrawingEngine(
      new D2Engine(async () => {
        loads += 1;
        return runtime;
      }),
    );
    await engine.render("a -> b: {").catch(() => undefined);
    expect(loads).toBe(1);
  });

  it("waits for a running render before stopping the worker, and starts a new D2 object afterwards", async () => {
    const gate = deferred<string>();
    const { runtime, log } = fakeD2({ render: () => gate.promise });
    let created = 0;
    const engine = new DrawingEngine(new D2Engine(async () => {
      created += 1;
      return runtime;
    }));
    const rendering = engine.render("a -> b");
    await new Promise((r) => setTimeout(r, 0));
    const disposing = engine.dispose();
    await new Promise((r) => setTimeout(r, 0));
    expect(log).not.toContain("terminate");
    gate.resolve(SVG);
    await rendering;
    await disposing;
    expect(log.at(-1)).toBe("terminate");
    expect(engine.initializedAt).toBeUndefined();
    await engine.initialize();
    expect(created).toBe(2);
  });

  it("refuses an icon with a web address", async () => {
    const { runtime } = fakeD2();
    const failure = (await new DrawingEngine(new D2Engine(async () => runtime)).render("x: { icon: https://e.com/i.svg }").catch((e: unknown) => e)) as DiagramError;
    expect(failure.diagnostics.map((d) => d.code)).toEqual(["EXTERNAL_RESOURCE_BLOCKED"]);
  });
});
