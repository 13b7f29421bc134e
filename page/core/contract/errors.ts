import type { DiagramLanguage } from "../../foundations/languages";
import type { DiagramDiagnostic } from "./diagnostics";

/** The failure type of every render: carries the language and the diagnostics behind it. */
export class DiagramError extends Error {
  readonly language: DiagramLanguage;
  readonly diagnostics: readonly DiagramDiagnostic[];
  override readonly cause: unknown;

  constructor(
    message: string,
    language: DiagramLanguage,
    diagnostics: readonly DiagramDiagnostic[] = [],
    options?: { cause?: unknown },
  ) {
    super(message);
    this.name = "DiagramError";
    this.language = language;
    this.diagnostics = Object.freeze([...diagnostics]);
    this.cause = options?.cause;
  }
}

function wholeMs(ms: number): string {
  return String(Math.round(ms));
}

export class DiagramTimeoutError extends DiagramError {
  readonly timeoutMs: number;

  constructor(language: DiagramLanguage, ms: number) {
    super(`Rendering timed out after ${wholeMs(ms)} ms.`, language, [
      { severity: "error", code: "RENDER_TIMEOUT", message: `Rendering exceeded ${wholeMs(ms)} ms.`, engine: language },
    ]);
    this.name = "DiagramTimeoutError";
    this.timeoutMs = ms;
  }
}

export class DiagramAbortError extends DiagramError {
  constructor(language: DiagramLanguage) {
    super("Rendering was aborted.", language, [
      { severity: "info", code: "RENDER_ABORTED", message: "Rendering was aborted.", engine: language },
    ]);
    this.name = "DiagramAbortError";
  }
}

export class DiagramInitializeTimeoutError extends DiagramError {
  readonly timeoutMs: number;

  constructor(language: DiagramLanguage, ms: number) {
    const message = `Loading the ${language} runtime exceeded ${wholeMs(ms)} ms.`;
    super(message, language, [{ severity: "error", code: "ENGINE_INITIALIZE_TIMEOUT", message, engine: language }]);
    this.name = "DiagramInitializeTimeoutError";
    this.timeoutMs = ms;
  }
}

/** A request refused by a limit (source size, line count, queue depth); the raiser names code and text. */
export class DiagramLimitError extends DiagramError {
  readonly code: string;

  constructor(language: DiagramLanguage, code: string, message: string) {
    super(message, language, [{ severity: "error", code, message, engine: language }]);
    this.name = "DiagramLimitError";
    this.code = code;
  }
}

export class DiagramDisposedError extends DiagramError {
  constructor(language: DiagramLanguage) {
    const message = "Diagram Core has been disposed.";
    super(message, language, [{ severity: "error", code: "CORE_DISPOSED", message, engine: language }]);
    this.name = "DiagramDisposedError";
  }
}
