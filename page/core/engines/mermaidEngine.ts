/** Mermaid diagrams, rendered by the Mermaid library on the render host page's thread. */

import type { DiagramDiagnostic, DiagramDrawer, DrawnDiagram, RenderOptions } from "../contract";
import { emptySourceDiagnostics, LazyRuntime } from "../contract";
import { OWN_PALETTES, paletteFor } from "../palettes";
import { timedLoad } from "./engineSupport";

/** The part of the Mermaid API the engine uses. */
export interface MermaidApi {
  initialize(config: Record<string, unknown>): void;
  parse(source: string, options?: { suppressErrors?: boolean }): Promise<unknown>;
  render(id: string, source: string): Promise<{ svg: string }>;
}

export type MermaidLoader = () => Promise<MermaidApi>;

const loadMermaid: MermaidLoader = async () => (await import("mermaid")).default as unknown as MermaidApi;

let renderCounter = 0;

/** The settings Mermaid gets for one render: fixed safety and layout, plus the chosen theme. */
export function mermaidConfiguration(options: RenderOptions): Record<string, unknown> {
  const themeName = options.mermaidTheme ?? (options.theme === "dark" ? "dark" : "default");
  const palette = OWN_PALETTES.has(themeName) ? paletteFor(themeName) : undefined;
  const themeVariables = palette && {
    ...(palette.darkMode ? { darkMode: true, background: palette.background } : {}),
    primaryColor: palette.primaryColor,
    primaryBorderColor: palette.primaryBorderColor,
    primaryTextColor: palette.primaryTextColor,
    lineColor: palette.lineColor,
    secondaryColor: palette.secondaryColor,
    tertiaryColor: palette.tertiaryColor,
    noteBkgColor: palette.noteBkgColor,
    noteTextColor: palette.noteTextColor,
    edgeLabelBackground: palette.edgeLabelBackground,
  };
  return {
    startOnLoad: false,
    securityLevel: "strict",
    suppressErrorRendering: true,
    look: "classic",
    layout: "dagre",
    theme: themeVariables ? "base" : themeName,
    ...(themeVariables ? { themeVariables } : {}),
    htmlLabels: false,
    ...(options.fontFamily !== undefined ? { fontFamily: options.fontFamily } : {}),
  };
}

/** A new element id for each render, unique even within one millisecond. */
export function nextMermaidElementId(): string {
  const id = `diagram-core-mermaid-${Date.now()}-${renderCounter}`;
  renderCounter += 1;
  return id;
}

export class MermaidEngine implements DiagramDrawer {
  readonly language = "mermaid" as const;
  readonly emptySourceMessage = "Mermaid source is empty.";
  readonly drawFailureCode = "MERMAID_RENDER_ERROR";
  initializedAt: number | undefined;
  private readonly runtime: LazyRuntime<MermaidApi>;

  constructor(loader: MermaidLoader = loadMermaid) {
    this.runtime = new LazyRuntime(loader);
  }

  async initialize(): Promise<void> {
    this.initializedAt = await timedLoad(this.runtime);
  }

  async validate(source: string): Promise<DiagramDiagnostic[]> {
    const empty = emptySourceDiagnostics(source, this.language);
    if (empty.length > 0) return empty;
    const mermaid = await this.runtime.load();
    mermaid.initialize({ startOnLoad: false, securityLevel: "strict", suppressErrorRendering: true });
    try {
      const valid = await mermaid.parse(source, { suppressErrors: true });
      return valid === false ? [this.parseDiagnostic("Invalid Mermaid syntax.")] : [];
    } catch (failure) {
      return [this.parseDiagnostic(failure instanceof Error ? failure.message : String(failure))];
    }
  }

  async dispose(): Promise<void> {
    this.runtime.reset();
    this.initializedAt = undefined;
  }

  async draw(source: string, options: RenderOptions): Promise<DrawnDiagram> {
    const mermaid = await this.runtime.load();
    mermaid.initialize(mermaidConfiguration(options));
    const { svg } = await mermaid.render(nextMermaidElementId(), source);
    return { svg };
  }

  private parseDiagnostic(message: string): DiagramDiagnostic {
    return { severity: "error", code: "MERMAID_PARSE_ERROR", message, engine: this.language };
  }
}
