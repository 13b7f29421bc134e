import type { DiagramLanguage } from "../../foundations/languages";

export type DiagnosticSeverity = "error" | "warning" | "info";

/** One finding about a diagram source. Messages are fixed English text and never translated. */
export interface DiagramDiagnostic {
  readonly severity: DiagnosticSeverity;
  /** Upper snake case, for example "EMPTY_SOURCE". */
  readonly code: string;
  readonly message: string;
  /** The language whose renderer produced the finding. */
  readonly engine: DiagramLanguage;
  /** Where in the user's text, 1-based, when the renderer says. */
  readonly line?: number;
  readonly column?: number;
}
