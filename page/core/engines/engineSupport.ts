/** Small pieces every engine shares. */

import type { DiagramLanguage } from "../../foundations/languages";
import type { DiagramDiagnostic, LazyRuntime, RenderOptions, RenderResult } from "../contract";
import { blockExternalResources, DiagramError, emptySourceDiagnostics } from "../contract";

export function monotonicNow(): number {
  return performance.now();
}

export function elapsedSince(started: number): number {
  return performance.now() - started;
}

function messageOf(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

/**
 * A failure inside a render as the engine reports it: a DiagramError passes unchanged; anything else
 * becomes one with the failure's message and, when a code is given, one error diagnostic.
 */
export function toEngineError(failure: unknown, language: DiagramLanguage, code?: string): DiagramError {
  if (failure instanceof DiagramError) return failure;
  const message = messageOf(failure);
  const diagnostics = code === undefined ? [] : [{ severity: "error" as const, code, message, engine: language }];
  return new DiagramError(message, language, diagnostics, { cause: failure });
}

/**
 * The checks before a render: an empty source fails with `emptyMessage` and the "EMPTY_SOURCE"
 * diagnostic, then the external-resource guard. Returns the failure, or nothing when the render may go on.
 */
export function refuseBeforeRendering(
  source: string,
  options: RenderOptions,
  language: DiagramLanguage,
  emptyMessage: string,
): DiagramError | undefined {
  const empty = emptySourceDiagnostics(source, language);
  if (empty.length > 0) return new DiagramError(emptyMessage, language, empty);
  try {
    blockExternalResources(source, language, options.allowExternalResources);
  } catch (failure) {
    return toEngineError(failure, language);
  }
  return undefined;
}

/** Loads an engine's runtime; answers how many milliseconds the load took. */
export async function timedLoad(runtime: LazyRuntime<unknown>): Promise<number> {
  const started = monotonicNow();
  await runtime.load();
  return elapsedSince(started);
}

/** The result of a finished render, timed from `started`. */
export function renderResult(
  language: DiagramLanguage,
  svg: string,
  diagnostics: DiagramDiagnostic[],
  started: number,
  initializedAt: number | undefined,
): RenderResult {
  return {
    language,
    format: "svg",
    svg,
    diagnostics,
    metrics: {
      durationMs: elapsedSince(started),
      ...(initializedAt !== undefined ? { initializedInMs: initializedAt } : {}),
    },
  };
}
