/** Mermaid diagrams, rendered by the Mermaid library on the render host page's thread. */

import type { DiagramDiagnostic, DiagramEngine, RenderOptions, RenderResult } from "../contract";
import {
  DEFAULT_RENDER_TIMEOUTS,
  emptySourceDiagnostics,
  LazyRuntime,
  withRenderTimeout,
} from "../contract";
import { OWN_PALETTES, paletteFor } from "../palettes";
import { applyPreviewBackground, sanitizeSvg } from "../svg";
import { monotonicNow, refuseBeforeRendering, renderResult, timedLoad, toEngineError } from "./engineSupport";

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

export class MermaidEngine implements DiagramEngine {
  readonly language = "mermaid" as const;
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

  // Not async: the core needs the time-out race's own task, which carries the render's real completion.
  render(source: string, options: RenderOptions = {}): Promise<RenderResult> {
    const refusal = refuseBeforeRendering(source, options, this.language, "Mermaid source is empty.");
    if (refusal) return Promise.reject(refusal);
    const started = monotonicNow();
    return withRenderTimeout(
      this.renderNow(source, options, started),
      this.language,
      options.timeoutMs ?? DEFAULT_RENDER_TIMEOUTS.mermaid,
      options.signal,
    );
  }

  async dispose(): Promise<void> {
    this.runtime.reset();
    this.initializedAt = undefined;
  }

  private async renderNow(source: string, options: RenderOptions, started: number): Promise<RenderResult> {
    try {
      const mermaid = await this.runtime.load();
      mermaid.initialize(mermaidConfiguration(options));
      const { svg: drawn } = await mermaid.render(nextMermaidElementId(), source);
      const safe = options.sanitize === false ? drawn : sanitizeSvg(drawn, options.links ?? "allow");
      return renderResult(this.language, applyPreviewBackground(safe, options.background), [], started, this.initializedAt);
    } catch (failure) {
      throw toEngineError(failure, this.language, "MERMAID_RENDER_ERROR");
    }
  }

  private parseDiagnostic(message: string): DiagramDiagnostic {
    return { severity: "error", code: "MERMAID_PARSE_ERROR", message, engine: this.language };
  }
}
