// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { DiagramError } from "../contract";
import { GraphvizEngine, paletteStatements, styleGraphvizSource, userLineMessage, type GraphvizRenderResult } from "./graphvizEngine";
import { paletteFor } from "../palettes";
import { DrawingEngine } from "../core/drawingEngine";

const OCEAN = paletteStatements(paletteFor("ocean")!);

describe("styleGraphvizSource", () => {
  it.each([
    ["digraph G {\n  a -> b\n}", `digraph G {\n${OCEAN}\n  a -> b\n}`, 1],
    ["  strict graph X {\n  a -- b\n}", `  strict graph X {\n${OCEAN}\n  a -- b\n}`, 1],
    ["// first\nDIGRAPH {a}", `// first\nDIGRAPH {\n${OCEAN}a}`, 2],
    ["digraph G {\n  subgraph cluster { a }\n}", `digraph G {\n${OCEAN}\n  subgraph cluster { a }\n}`, 1],
  ])("puts the palette right after the header of %j, saying after which line", (source, styled, afterLine) => {
    expect(styleGraphvizSource(source, { graphvizTheme: "ocean" })).toEqual({
      source: styled,
      styled: true,
      inserted: { afterLine, lines: 3 },
    });
  });

  it.each([
    ["a header whose brace is on the next line", "digraph G\n{\n  a -> b\n}", { graphvizTheme: "ocean" }],
    ["no palette", "digraph G {\n a }", {}],
    ["an unknown palette", "digraph G {\n a }", { graphvizTheme: "plaid" }],
    ["only a subgraph", "subgraph s {\n a }", { graphvizTheme: "ocean" }],
  ])("leaves %s unstyled", (_label, source, options) => {
    expect(styleGraphvizSource(source, options)).toEqual({ source, styled: false });
  });

  it("writes the three statements exactly", () => {
    expect(OCEAN).toBe(
      'graph [bgcolor="#ffffff", color="#0284c7", fontcolor="#0c4a6e"];\n' +
        'node [style="filled", fillcolor="#e0f2fe", color="#0284c7", fontcolor="#0c4a6e"];\n' +
        'edge [color="#0ea5e9", fontcolor="#0c4a6e"];',
    );
    expect(styleGraphvizSource("graph {\n}", { theme: "dark" }).source).toContain('bgcolor="#333333"');
  });
});

const SVG =
  '<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40"><g id="graph0" class="graph">' +
  '<polygon fill="white" stroke="none" points="0,0 60,0 60,40 0,40"/><path fill="none" stroke="black" d="M0,0L1,1"/></g></svg>';

function engineAnswering(answer: GraphvizRenderResult | (() => GraphvizRenderResult)) {
  const calls: { source: string; engine: string }[] = [];
  const engine = new DrawingEngine(new GraphvizEngine(async () => ({
    render(source, options) {
      calls.push({ source, engine: options.engine });
      return typeof answer === "function" ? answer() : answer;
    },
  })));
  return { engine, calls };
}

describe("GraphvizEngine", () => {
  it("recolours an unstyled graph for dark and paints the graph's own background", async () => {
    const { engine, calls } = engineAnswering({ status: "success", output: SVG, errors: [] });
    const result = await engine.render("digraph G\n{ a }", { theme: "dark", background: "dark" });
    expect(calls).toEqual([{ source: "digraph G\n{ a }", engine: "dot" }]);
    expect(result.svg).toContain('data-diagram-theme="dark"');
    expect(result.svg).toContain('stroke="#e2e8f0"');
    expect(result.svg).toContain('<polygon fill="#0b1220"');
    expect(result.svg).toContain('data-diagram-background="dark"');
    expect(result.svg).not.toContain("<rect");
  });

  it("only marks a styled graph dark, and uses the requested layout", async () => {
    const { engine, calls } = engineAnswering({ status: "success", output: SVG, errors: [] });
    const result = await engine.render("digraph G { a }", { theme: "dark", graphvizTheme: "mint", layout: "neato" });
    expect(calls[0]?.engine).toBe("neato");
    expect(calls[0]?.source).toContain('fillcolor="#dcfce7"');
    expect(result.svg).toContain('data-diagram-theme="dark"');
    expect(result.svg).toContain('stroke="black"');
  });

  it("returns warnings of a successful render as GRAPHVIZ_WARNING", async () => {
    const { engine } = engineAnswering({ status: "success", output: SVG, errors: [{ message: "Warning: unknown color" }] });
    expect((await engine.render("digraph { a }")).diagnostics).toEqual([
      { severity: "warning", code: "GRAPHVIZ_WARNING", message: "Warning: unknown color", engine: "graphviz" },
    ]);
  });

  it.each([
    [{ status: "failure", errors: [{ message: "syntax error in line 2 near ';'" }] }, ["syntax error in line 2 near ';'"]],
    [{ status: "failure", errors: [] }, []],
    [{ status: "success", output: "", errors: [] }, []],
  ] as const)("fails with the summary and Graphviz's messages: %j", async (answer, messages) => {
    const { engine } = engineAnswering(answer as GraphvizRenderResult);
    const failure = (await engine.render("digraph { a -> }").catch((e: unknown) => e)) as DiagramError;
    expect(failure.message).toBe("Graphviz could not render the diagram.");
    expect(failure.diagnostics.map((d) => [d.code, d.severity, d.message])).toEqual(
      messages.map((m) => ["GRAPHVIZ_RENDER_ERROR", "error", m]),
    );
  });

  it("reports a thrown runtime failure without diagnostics", async () => {
    const { engine } = engineAnswering(() => {
      throw new Error("out of memory");
    });
    const failure = (await engine.render("digraph { a }").catch((e: unknown) => e)) as DiagramError;
    expect(failure).toBeInstanceOf(DiagramError);
    expect(failure.message).toBe("out of memory");
    expect(failure.diagnostics).toEqual([]);
  });

  it("refuses an image naming a web address but lets a local file through", async () => {
    const { engine } = engineAnswering({ status: "success", output: SVG, errors: [] });
    const blocked = (await engine.render('digraph { a [image="https://example.com/a.png"] }').catch((e: unknown) => e)) as DiagramError;
    expect(blocked.diagnostics.map((d) => d.code)).toEqual(["EXTERNAL_RESOURCE_BLOCKED"]);
    await expect(engine.render('digraph { a [image="logo.png"] }')).resolves.toMatchObject({ language: "graphviz" });
  });

  it("validates with the parse code, and a thrown failure as GRAPHVIZ_ERROR", async () => {
    const failing = engineAnswering({ status: "failure", errors: [{ message: "bad" }] }).engine;
    expect(await failing.validate("digraph {")).toEqual([
      { severity: "error", code: "GRAPHVIZ_PARSE_ERROR", message: "bad", engine: "graphviz" },
    ]);
    const throwing = engineAnswering(() => {
      throw new Error("boom");
    }).engine;
    expect(await throwing.validate("digraph {")).toEqual([
      { severity: "error", code: "GRAPHVIZ_ERROR", message: "boom", engine: "graphviz" },
    ]);
  });
});

describe("Graphviz's line numbers with a palette inserted", () => {
  const inserted = { afterLine: 2, lines: 3 };
  it.each([
    ["a line before the inserted statements stays", "syntax error in line 2 near '{'", "syntax error in line 2 near '{'"],
    ["a line after them is the user's line", "syntax error in line 9 near '}'", "syntax error in line 6 near '}'"],
    ["a line inside them is the header's line", "syntax error in line 4 near ';'", "syntax error in line 2 near ';'"],
    ["every line of a message is mapped", "in line 7: see line 8", "in line 4: see line 5"],
    ["a message without a line stays", "Warning: node a, port x unrecognized", "Warning: node a, port x unrecognized"],
  ])("%s", (_what, message, shown) => {
    expect(userLineMessage(message, inserted)).toBe(shown);
    expect(userLineMessage(message, undefined)).toBe(message);
  });

  it("reports the error of a real graph at the user's line when drawn in a palette", async () => {
    // The brace on line 1 is the header; the fault is on line 4 of what the user wrote.
    const source = "digraph G {\n  a -> b;\n  b -> c;\n  c -> ;\n}";
    const seen: string[] = [];
    const engine = new GraphvizEngine(async () => ({
      render: async (drawn: string) => {
        seen.push(drawn);
        const line = drawn.split("\n").findIndex((text) => text.includes("c -> ;")) + 1;
        return { status: "failure", output: undefined, errors: [{ message: `syntax error in line ${line} near ';'` }] } as GraphvizRenderResult;
      },
    }));
    const failure = await engine.draw(source, { graphvizTheme: "ocean" }).catch((error: unknown) => error);
    expect(seen[0]).toContain(OCEAN);
    expect(failure).toBeInstanceOf(DiagramError);
    expect((failure as DiagramError).diagnostics).toEqual([
      expect.objectContaining({ message: "syntax error in line 4 near ';'", line: 4, code: "GRAPHVIZ_RENDER_ERROR" }),
    ]);
  });
});
