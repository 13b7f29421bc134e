import type { DiagramLanguage } from "../../foundations/languages";
import type { DiagramDiagnostic } from "./diagnostics";

export type RenderTheme = "light" | "dark" | "system";
export type LinkPolicy = "allow" | "block";

/** Options of one render request. Every field is optional; each engine reads the ones it knows. */
export interface RenderOptions {
  /** "system" and absence are replaced by "light" or "dark" before an engine sees the options. */
  theme?: RenderTheme;
  /** Name of the preview background ("dark", "black", "white", "gray"); absent: none is added. */
  background?: string;
  /** Owned by the caller; aborting it releases that caller. */
  signal?: AbortSignal;
  /** Every value but false sanitises the SVG. */
  sanitize?: boolean;
  /** Whether links inside the diagram survive sanitising; "allow" when absent. */
  links?: LinkPolicy;
  /** Whole milliseconds from 1 to MAX_RENDER_TIMEOUT_MS; absent: the engine's default. */
  timeoutMs?: number;
  /** Turns the external-resource guard off for Mermaid, Graphviz and D2. */
  allowExternalResources?: boolean;
  /** Turns the remote-include check and the external-resource guard off for PlantUML. */
  allowRemoteIncludes?: boolean;
  mermaidTheme?: string;
  fontFamily?: string;
  plantumlTheme?: string;
  graphvizTheme?: string;
  /** Layout engine of Graphviz ("dot" when absent) and D2 ("dagre" when absent). */
  layout?: string;
  sketch?: boolean;
  d2Theme?: string;
  themeId?: number;
  darkThemeId?: number;
  pad?: number;
  scale?: number;
}

export interface RenderMetrics {
  /** From the engine's render call to its result, fractional milliseconds. */
  durationMs: number;
  /** How long loading the engine's runtime took, once it has been loaded. */
  initializedInMs?: number;
  /** How long the request waited in its language's queue before the engine was called. */
  queueTimeMs?: number;
  /** True when the result came from the cache. */
  cached?: boolean;
}

export interface RenderResult {
  language: DiagramLanguage;
  format: "svg";
  svg: string;
  /** Non-fatal findings only; a fatal one fails the render instead. */
  diagnostics: DiagramDiagnostic[];
  metrics: RenderMetrics;
}

/** A renderer for one language. The core never runs two renders of one language at once. */
export interface DiagramEngine {
  readonly language: DiagramLanguage;
  /** Milliseconds the last successful initialize took; absent before that and after dispose. */
  readonly initializedAt?: number;
  initialize(): Promise<void>;
  validate(source: string): Promise<DiagramDiagnostic[]>;
  /**
   * Bounded by withRenderTimeout; the returned task should be that race's task (or carry its
   * underlying completion) so the language's queue stays held until the runtime has finished.
   */
  render(source: string, options?: RenderOptions): Promise<RenderResult>;
  dispose(): Promise<void>;
}

export type EngineFactory = () => DiagramEngine;

/**
 * Renders run in the render host, away from the editor, so a long layout may finish: the last good
 * picture stays on screen meanwhile and the preview shows that a newer one is on its way.
 */
export const DEFAULT_RENDER_TIMEOUTS: Readonly<Record<DiagramLanguage, number>> = Object.freeze({
  mermaid: 60000,
  graphviz: 60000,
  plantuml: 60000,
  d2: 60000,
});

/** No render time-out, and no runtime loading deadline, may exceed this. */
export const MAX_RENDER_TIMEOUT_MS = 60000;
