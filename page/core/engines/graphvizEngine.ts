/** Graphviz (DOT) diagrams, laid out by Viz.js on workers that a given-up render can end (graphvizWorkers.ts). */

import type { DiagramDiagnostic, DiagramDrawer, DrawnDiagram, RenderOptions } from "../contract";
import { DiagramError, emptySourceDiagnostics, LazyRuntime } from "../contract";
import { type DiagramPalette, paletteFor } from "../palettes";
import { applyGraphvizBackground, markDarkTheme, recolorForDark } from "../svg";
import { insertedAfter, timedLoad, userLine, type InsertedLines } from "./engineSupport";

/** What one Graphviz render answers. */
export interface GraphvizRenderResult {
  status: "success" | "failure";
  output?: string;
  errors: ReadonlyArray<{ message: string }>;
}

/** What the engine needs of Graphviz: a render that a signal may stop, and the end of the runtime. */
export interface GraphvizRuntime {
  render(
    source: string,
    options: { format: "svg"; engine: string },
    signal?: AbortSignal,
  ): GraphvizRenderResult | Promise<GraphvizRenderResult>;
  terminate?(): void;
}

export type GraphvizLoader = () => Promise<GraphvizRuntime>;

const loadViz: GraphvizLoader = async () => (await import("./graphvizWorkers")).loadGraphvizWorkers();

const GRAPH_HEADER = /(^|\n)(\s*(?:strict\s+)?(?:digraph|graph)\b[^\n{]*\{)/i;

function statement(keyword: string, attributes: ReadonlyArray<readonly [string, string]>): string {
  return `${keyword} [${attributes.map(([name, value]) => `${name}="${value}"`).join(", ")}];`;
}

/** The three default-attribute statements that colour a graph in a palette. */
export function paletteStatements(palette: DiagramPalette): string {
  return [
    statement("graph", [
      ["bgcolor", palette.background],
      ["color", palette.primaryBorderColor],
      ["fontcolor", palette.primaryTextColor],
    ]),
    statement("node", [
      ["style", "filled"],
      ["fillcolor", palette.primaryColor],
      ["color", palette.primaryBorderColor],
      ["fontcolor", palette.primaryTextColor],
    ]),
    statement("edge", [
      ["color", palette.lineColor],
      ["fontcolor", palette.primaryTextColor],
    ]),
  ].join("\n");
}

/** The source as drawn, and where lines were inserted into it: after line `afterLine` of the user's text. */
export interface StyledGraphvizSource {
  readonly source: string;
  readonly styled: boolean;
  readonly inserted?: InsertedLines;
}

/**
 * The source with the palette's statements put right after the first graph header, when that header's
 * opening brace is on its own line. `styled` tells whether anything was inserted.
 */
export function styleGraphvizSource(source: string, options: RenderOptions): StyledGraphvizSource {
  const palette = paletteFor(options.graphvizTheme ?? (options.theme === "dark" ? "dark" : undefined));
  if (palette === undefined) return { source, styled: false };
  const statements = paletteStatements(palette);
  let inserted: InsertedLines | undefined;
  const styledSource = source.replace(GRAPH_HEADER, (match: string, lineStart: string, header: string, offset: number) => {
    inserted = insertedAfter(source, offset + match.length, statements);
    return `${lineStart}${header}\n${statements}`;
  });
  return inserted === undefined ? { source, styled: false } : { source: styledSource, styled: true, inserted };
}

/** Graphviz's "line N" of the drawn text as the line of the user's text. */
export function userLineMessage(message: string, inserted: InsertedLines | undefined): string {
  return message.replace(/\bline (\d+)/g, (_whole, digits: string) => `line ${userLine(Number(digits), inserted)}`);
}

export class GraphvizEngine implements DiagramDrawer {
  readonly language = "graphviz" as const;
  readonly emptySourceMessage = "Graphviz source is empty.";
  initializedAt: number | undefined;
  private readonly runtime: LazyRuntime<GraphvizRuntime>;

  constructor(loader: GraphvizLoader = loadViz) {
    this.runtime = new LazyRuntime(loader);
  }

  async initialize(): Promise<void> {
    this.initializedAt = await timedLoad(this.runtime);
  }

  async validate(source: string): Promise<DiagramDiagnostic[]> {
    const empty = emptySourceDiagnostics(source, this.language);
    if (empty.length > 0) return empty;
    const viz = await this.runtime.load();
    try {
      const result = await viz.render(source, { format: "svg", engine: "dot" });
      return this.diagnosticsOf(result, "GRAPHVIZ_PARSE_ERROR");
    } catch (failure) {
      const message = failure instanceof Error ? failure.message : String(failure);
      return [{ severity: "error", code: "GRAPHVIZ_ERROR", message, engine: this.language }];
    }
  }

  async dispose(): Promise<void> {
    const loaded = this.runtime.peek();
    this.runtime.reset();
    this.initializedAt = undefined;
    (await loaded?.catch(() => undefined))?.terminate?.();
  }

  async draw(source: string, options: RenderOptions): Promise<DrawnDiagram> {
    const viz = await this.runtime.load();
    const styled = styleGraphvizSource(source, options);
    const result = await viz.render(styled.source, { format: "svg", engine: options.layout ?? "dot" }, options.signal);
    const diagnostics = this.diagnosticsOf(result, "GRAPHVIZ_RENDER_ERROR", styled.inserted);
    if (result.status === "failure" || !result.output) {
      throw new DiagramError("Graphviz could not render the diagram.", this.language, diagnostics);
    }
    // A graph coloured by a palette is only marked dark; an uncoloured one is recoloured for dark.
    const style = (safe: string): string =>
      applyGraphvizBackground(styled.styled ? markDarkTheme(safe, options.theme) : recolorForDark(safe, options.theme), options.background);
    return { svg: result.output, diagnostics, style };
  }

  /** Graphviz's messages; their severity and code follow the render's overall status. */
  private diagnosticsOf(
    result: GraphvizRenderResult,
    failureCode: string,
    inserted?: InsertedLines,
  ): DiagramDiagnostic[] {
    const failed = result.status === "failure";
    return result.errors.map((entry) => {
      const message = userLineMessage(entry.message, inserted);
      const line = /\bline (\d+)/.exec(message);
      return {
        severity: failed ? ("error" as const) : ("warning" as const),
        code: failed ? failureCode : "GRAPHVIZ_WARNING",
        message,
        engine: this.language,
        ...(line ? { line: Number(line[1]) } : {}),
      };
    });
  }
}
