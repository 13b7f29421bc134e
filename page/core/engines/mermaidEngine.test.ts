// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { DiagramError, underlyingCompletion } from "../contract";
import { MermaidEngine, mermaidConfiguration, nextMermaidElementId, type MermaidApi } from "./mermaidEngine";
import { DrawingEngine } from "../core/drawingEngine";

function fakeMermaid(render: MermaidApi["render"] = async () => ({ svg: '<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>' })) {
  const calls: { configs: Record<string, unknown>[]; ids: string[] } = { configs: [], ids: [] };
  const api: MermaidApi = {
    initialize: (config) => void calls.configs.push(config),
    parse: async () => true,
    render: async (id, source) => {
      calls.ids.push(id);
      return render(id, source);
    },
  };
  return { api, calls };
}

describe("mermaidConfiguration", () => {
  it.each([
    [{ mermaidTheme: "forest" }, "forest", undefined],
    [{ theme: "dark" as const }, "dark", undefined],
    [{ theme: "light" as const }, "default", undefined],
    [{}, "default", undefined],
    [{ mermaidTheme: "neutral", theme: "dark" as const }, "neutral", undefined],
  ])("uses Mermaid's own theme for %j", (options, theme, variables) => {
    const config = mermaidConfiguration(options);
    expect(config.theme).toBe(theme);
    expect(config.themeVariables).toEqual(variables);
  });

  it("draws the program's own palettes with theme variables on the base theme", () => {
    const ocean = mermaidConfiguration({ mermaidTheme: "ocean" });
    expect(ocean.theme).toBe("base");
    expect(ocean.themeVariables).toEqual({
      primaryColor: "#e0f2fe",
      primaryBorderColor: "#0284c7",
      primaryTextColor: "#0c4a6e",
      lineColor: "#0ea5e9",
      secondaryColor: "#cffafe",
      tertiaryColor: "#f0f9ff",
      noteBkgColor: "#bae6fd",
      noteTextColor: "#0c4a6e",
      edgeLabelBackground: "#f0f9ff",
    });
    const midnight = mermaidConfiguration({ mermaidTheme: "midnight" }).themeVariables as Record<string, unknown>;
    expect(Object.entries(midnight).slice(0, 2)).toEqual([["darkMode", true], ["background", "#0f172a"]]);
  });

  it("always applies the fixed safety and layout settings", () => {
    expect(mermaidConfiguration({ fontFamily: "Inter" })).toEqual({
      startOnLoad: false,
      securityLevel: "strict",
      suppressErrorRendering: true,
      look: "classic",
      layout: "dagre",
      theme: "default",
      htmlLabels: false,
      fontFamily: "Inter",
    });
    expect("fontFamily" in mermaidConfiguration({})).toBe(false);
  });

  it("gives renders in the same millisecond different element ids", () => {
    const first = nextMermaidElementId();
    const second = nextMermaidElementId();
    expect(first).not.toBe(second);
    expect(first).toMatch(/^diagram-core-mermaid-\d+-\d+$/);
  });
});

describe("MermaidEngine", () => {
  it("renders, sanitises, adds the background and reports timing", async () => {
    const { api, calls } = fakeMermaid();
    const engine = new DrawingEngine(new MermaidEngine(async () => api));
    await engine.initialize();
    const result = await engine.render("flowchart TD\n  A --> B", { mermaidTheme: "mint", background: "dark" });
    expect(calls.configs.at(-1)?.theme).toBe("base");
    expect(result.language).toBe("mermaid");
    expect(result.svg).toContain('data-diagram-background="dark"');
    expect(result.diagnostics).toEqual([]);
    expect(result.metrics.durationMs).toBeGreaterThanOrEqual(0);
    expect(result.metrics.initializedInMs).toBe(engine.initializedAt);
  });

  it("refuses a blank source before loading Mermaid", async () => {
    let loads = 0;
    const engine = new DrawingEngine(new MermaidEngine(async () => {
      loads += 1;
      return fakeMermaid().api;
    }));
    const failure = await engine.render(" \n\t").catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(DiagramError);
    expect((failure as DiagramError).message).toBe("Mermaid source is empty.");
    expect((failure as DiagramError).diagnostics.map((d) => d.code)).toEqual(["EMPTY_SOURCE"]);
    expect(loads).toBe(0);
  });

  it("turns Mermaid's syntax errors into MERMAID_RENDER_ERROR with its own message", async () => {
    const { api } = fakeMermaid(async () => {
      throw new Error("Parse error on line 3: Expecting 'NODE_STRING', got 'EOF'");
    });
    const failure = (await new DrawingEngine(new MermaidEngine(async () => api)).render("flowchart TD\n A -->").catch((e: unknown) => e)) as DiagramError;
    expect(failure).toBeInstanceOf(DiagramError);
    expect(failure.diagnostics).toEqual([
      { severity: "error", code: "MERMAID_RENDER_ERROR", message: "Parse error on line 3: Expecting 'NODE_STRING', got 'EOF'", engine: "mermaid" },
    ]);
    expect(failure.cause).toBeInstanceOf(Error);
  });

  it("hands the core a task that carries the render's real completion", () => {
    const { api } = fakeMermaid();
    const task = new DrawingEngine(new MermaidEngine(async () => api)).render("flowchart TD\n A --> B");
    expect(underlyingCompletion(task)).toBeInstanceOf(Promise);
    return task;
  });

  it.each([
    [false, [{ severity: "error", code: "MERMAID_PARSE_ERROR", message: "Invalid Mermaid syntax.", engine: "mermaid" }]],
    [true, []],
  ])("validates: parse answer %s", async (answer, diagnostics) => {
    const { api } = fakeMermaid();
    api.parse = async () => answer;
    expect(await new DrawingEngine(new MermaidEngine(async () => api)).validate("graph TD")).toEqual(diagnostics);
  });

  it("loads the runtime afresh after disposal", async () => {
    let loads = 0;
    const engine = new DrawingEngine(new MermaidEngine(async () => {
      loads += 1;
      return fakeMermaid().api;
    }));
    await engine.initialize();
    await engine.dispose();
    expect(engine.initializedAt).toBeUndefined();
    await engine.render("flowchart TD\n A --> B");
    expect(loads).toBe(2);
  });
});
