// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { DiagramError, DiagramTimeoutError, underlyingCompletion } from "../contract";
import { deferred } from "../contract/testing/deferred";
import { PlantUmlEngine, plantUmlUserLine, plantUmlValidation, skinParameterLines, stylePlantUmlSource } from "./plantumlEngine";
import type { PlantUmlRuntime } from "./plantumlRuntime";
import { paletteFor } from "../palettes";
import { DrawingEngine } from "../core/drawingEngine";

const SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><text>A</text></svg>';

function fakeRuntime(answer: (lines: readonly string[]) => { svg?: string; error?: string } = () => ({ svg: SVG })) {
  const calls: { lines: readonly string[]; dark: boolean }[] = [];
  let stops = 0;
  const runtime: PlantUmlRuntime = {
    renderToString(lines, onSuccess, onFailure, { dark }) {
      calls.push({ lines, dark });
      const result = answer(lines);
      queueMicrotask(() => (result.error !== undefined ? onFailure(result.error) : onSuccess(result.svg ?? "")));
    },
    async stop() {
      stops += 1;
    },
  };
  return { runtime, calls, stops: () => stops };
}

const failureOf = (task: Promise<unknown>) => task.then(() => undefined, (e: unknown) => e as DiagramError);

describe("plantUmlValidation", () => {
  it.each([
    ["   \n", ["EMPTY_SOURCE"]],
    ["A -> B", ["MISSING_START"]],
    ["A -> B\n@enduml", ["MISSING_START"]],
    ["@startuml\nA -> B", ["MISSING_END"]],
    ["@STARTUML\nA -> B\n@EndUml", []],
    ["@startmindmap\n* a\n@endmindmap", []],
    ["@start\nA\n@end", ["MISSING_START"]],
  ])("%j gives %j", (source, codes) => {
    expect(plantUmlValidation(source).map((d) => d.code)).toEqual(codes);
  });

  it("warns about a missing start but refuses a missing end", () => {
    const [start] = plantUmlValidation("A -> B");
    const [end] = plantUmlValidation("@startuml\nA -> B");
    expect(start).toEqual({ severity: "warning", code: "MISSING_START", message: "PlantUML source should contain an @start directive.", engine: "plantuml" });
    expect(end).toEqual({ severity: "error", code: "MISSING_END", message: "PlantUML source should contain an @end directive.", engine: "plantuml" });
  });
});

describe("stylePlantUmlSource", () => {
  it("inserts the 19 skin parameters right after the first start line", () => {
    const { source, canvas } = stylePlantUmlSource("' note\n  @startuml title\nA -> B\n@startuml\n@enduml", { plantumlTheme: "ocean" });
    const lines = source.split("\n");
    expect(lines.slice(0, 2)).toEqual(["' note", "  @startuml title"]);
    expect(lines.slice(2, 21)).toEqual(skinParameterLines(paletteFor("ocean")!).split("\n"));
    expect(lines[2]).toBe("skinparam BackgroundColor #ffffff");
    expect(lines[20]).toBe("skinparam PackageBorderColor #0284c7");
    expect(lines.slice(21)).toEqual(["A -> B", "@startuml", "@enduml"]);
    expect(canvas).toBeUndefined();
  });

  it.each([
    [{ plantumlTheme: "midnight" }, "#0f172a", true],
    [{ theme: "dark" as const }, "#333333", true],
    [{ theme: "light" as const }, undefined, false],
    [{ plantumlTheme: "unknown" }, undefined, false],
  ])("colours %j with canvas %s", (options, canvas, styled) => {
    const result = stylePlantUmlSource("@startuml\nA -> B\n@enduml", options);
    expect(result.canvas).toBe(canvas);
    expect(result.source.includes("skinparam")).toBe(styled);
  });

  it.each([
    ["before the inserted lines", "Syntax Error? (line 2)", { message: "Syntax Error? (line 2)", line: 2 }],
    ["after them", "Syntax Error? (line 24)", { message: "Syntax Error? (line 5)", line: 5 }],
    ["inside them: the start line", "Error (line 10)", { message: "Error (line 2)", line: 2 }],
    ["a message without a line", "Cannot include /etc/hostname", { message: "Cannot include /etc/hostname" }],
  ])("maps PlantUML's line %s to the user's line", (_what, reported, shown) => {
    expect(plantUmlUserLine(reported, { afterLine: 2, lines: 19 })).toEqual(shown);
  });

  it("says after which line of the user's text the skin parameters went", () => {
    expect(stylePlantUmlSource("' note\n  @startuml title\nA -> B\n@enduml", { plantumlTheme: "ocean" }).inserted).toEqual({ afterLine: 2, lines: 19 });
  });

  it("leaves a source without a start line unchanged but keeps the canvas colour", () => {
    expect(stylePlantUmlSource("A -> B", { plantumlTheme: "midnight" })).toEqual({ source: "A -> B", canvas: "#0f172a" });
  });
});

describe("PlantUmlEngine", () => {
  it("renders the lines with the dark option, sanitises, and paints the palette canvas", async () => {
    const { runtime, calls } = fakeRuntime();
    const result = await new DrawingEngine(new PlantUmlEngine(async () => runtime)).render("@startuml\r\nA -> B\r\n@enduml", {
      plantumlTheme: "midnight",
      theme: "dark",
    });
    expect(calls[0]?.dark).toBe(true);
    expect(calls[0]?.lines[0]).toBe("@startuml");
    expect(calls[0]?.lines).toContain("skinparam BackgroundColor #0f172a");
    expect(result.svg).toMatch(/^<svg[^>]*><rect data-diagram-background="palette" width="100%" height="100%" fill="#0f172a" pointer-events="none"\/>/);
    expect(result.diagnostics).toEqual([]);
  });

  it("puts the preview background first, so no palette rectangle follows", async () => {
    const { runtime } = fakeRuntime();
    const result = await new DrawingEngine(new PlantUmlEngine(async () => runtime)).render("@startuml\nA -> B\n@enduml", {
      plantumlTheme: "midnight",
      background: "white",
    });
    expect(result.svg).toContain('data-diagram-background="white"');
    expect(result.svg).not.toContain('data-diagram-background="palette"');
  });

  it("renders text without directives and returns the missing-start warning", async () => {
    const { runtime, calls } = fakeRuntime();
    const result = await new DrawingEngine(new PlantUmlEngine(async () => runtime)).render("A -> B");
    expect(calls).toHaveLength(1);
    expect(result.diagnostics.map((d) => d.code)).toEqual(["MISSING_START"]);
  });

  it.each([
    ["@startuml\nA -> B", ["MISSING_END"]],
    ["@startuml\n  !include https://example.com/x.puml\n@enduml", ["REMOTE_INCLUDE_BLOCKED"]],
    ["@startuml\n!includeurl //example.com/x.puml\n@enduml", ["REMOTE_INCLUDE_BLOCKED"]],
    ["A -> B\n!include http://example.com/x.puml", ["MISSING_START", "REMOTE_INCLUDE_BLOCKED"]],
  ])("refuses %j as invalid source before the runtime is touched", async (source, codes) => {
    const { runtime, calls } = fakeRuntime();
    const failure = await failureOf(new DrawingEngine(new PlantUmlEngine(async () => runtime)).render(source));
    expect(failure?.message).toBe("Invalid PlantUML source.");
    expect(failure?.diagnostics.map((d) => d.code)).toEqual(codes);
    expect(calls).toHaveLength(0);
  });

  it("lets remote includes through when allowed, and local includes always", async () => {
    const { runtime, calls } = fakeRuntime();
    const engine = new DrawingEngine(new PlantUmlEngine(async () => runtime));
    await engine.render("@startuml\n!include https://example.com/x.puml\n@enduml", { allowRemoteIncludes: true });
    await engine.render("@startuml\n!include common.puml\n@enduml");
    expect(calls).toHaveLength(2);
  });

  it("refuses a theme loaded from the web through the external-resource guard", async () => {
    const { runtime } = fakeRuntime();
    const failure = await failureOf(new DrawingEngine(new PlantUmlEngine(async () => runtime)).render("@startuml\n!theme cerulean from https://example.com/themes\n@enduml"));
    expect(failure?.diagnostics.map((d) => d.code)).toEqual(["EXTERNAL_RESOURCE_BLOCKED"]);
  });

  it("turns the runtime's failure message into PLANTUML_RENDER_ERROR", async () => {
    const { runtime } = fakeRuntime(() => ({ error: "Syntax Error? (line 3)" }));
    const failure = await failureOf(new DrawingEngine(new PlantUmlEngine(async () => runtime)).render("@startuml\nA -> B\nbad\n@enduml"));
    expect(failure).toBeInstanceOf(DiagramError);
    expect(failure?.message).toBe("Syntax Error? (line 3)");
    expect(failure?.diagnostics).toEqual([{ severity: "error", code: "PLANTUML_RENDER_ERROR", message: "Syntax Error? (line 3)", engine: "plantuml", line: 3 }]);
  });

  it("names the user's line when a diagram theme put its 19 skin parameters after the start line", async () => {
    // PlantUML counts the lines it was given; the fault is on the user's line 4.
    const source = "' a note\n@startuml\nA -> B\nthis is not PlantUML\n@enduml";
    const { runtime, calls } = fakeRuntime((lines) => ({ error: `Syntax Error? (line ${lines.indexOf("this is not PlantUML") + 1})` }));
    const failure = await failureOf(new DrawingEngine(new PlantUmlEngine(async () => runtime)).render(source, { plantumlTheme: "ocean" }));
    expect(calls[0]?.lines).toHaveLength(5 + 19);
    expect(failure?.message).toBe("Syntax Error? (line 4)");
    expect(failure?.diagnostics.map((d) => [d.message, d.line])).toEqual([["Syntax Error? (line 4)", 4]]);
  });

  it("stops the worker when a render overruns its time-out, which ends the render's real work", async () => {
    const never = deferred<string>();
    let stops = 0;
    const runtime: PlantUmlRuntime = {
      renderToString(_lines, onSuccess, onFailure) {
        never.promise.then(onSuccess, (e: unknown) => onFailure(String(e)));
      },
      async stop() {
        stops += 1;
        never.reject("The PlantUML worker was stopped.");
      },
    };
    const engine = new DrawingEngine(new PlantUmlEngine(async () => runtime));
    await engine.initialize();
    const task = engine.render("@startuml\nA -> B\n@enduml", { timeoutMs: 20 });
    const completion = underlyingCompletion(task);
    expect(await failureOf(task)).toBeInstanceOf(DiagramTimeoutError);
    await completion;
    expect(stops).toBe(1);
  });

  it("loads the runtime again after a failed start", async () => {
    let attempts = 0;
    const engine = new DrawingEngine(new PlantUmlEngine(async () => {
      attempts += 1;
      if (attempts === 1) throw new Error('PlantUML needs a Java runtime (version 17 or newer), but no "java" program was found.');
      return fakeRuntime().runtime;
    }));
    await expect(engine.initialize()).rejects.toThrow(/Java runtime/);
    await engine.initialize();
    expect(attempts).toBe(2);
  });
});
