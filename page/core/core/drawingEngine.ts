/**
 * The steps every render shares, around a drawer: the checks before drawing (blank source, outside
 * resources), the time-out race, sanitising, the styling marks and the result with its timing. A drawer
 * only turns source into raw SVG.
 */

import type { DiagramLanguage } from "../../foundations/languages";
import {
  blockExternalResources,
  DEFAULT_RENDER_TIMEOUTS,
  DiagramError,
  DiagramTimeoutError,
  emptySourceDiagnostics,
  monotonicNow,
  withRenderTimeout,
  type DiagramDiagnostic,
  type DiagramDrawer,
  type DiagramEngine,
  type RenderOptions,
  type RenderResult,
} from "../contract";
import { applyPreviewBackground, sanitizeSvg } from "../svg";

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
 * The checks before drawing: a blank source fails with `emptyMessage` and the "EMPTY_SOURCE" diagnostic,
 * then the external-resource guard. Returns the failure, or nothing when the render may go on.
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
      durationMs: monotonicNow() - started,
      ...(initializedAt !== undefined ? { initializedInMs: initializedAt } : {}),
    },
  };
}

/** A drawer behind the engine interface the core schedules. */
export class DrawingEngine implements DiagramEngine {
  readonly drawer: DiagramDrawer;

  constructor(drawer: DiagramDrawer) {
    this.drawer = drawer;
  }

  get language(): DiagramLanguage {
    return this.drawer.language;
  }

  get initializedAt(): number | undefined {
    return this.drawer.initializedAt;
  }

  initialize(): Promise<void> {
    return this.drawer.initialize();
  }

  validate(source: string): Promise<DiagramDiagnostic[]> {
    return this.drawer.validate(source);
  }

  dispose(): Promise<void> {
    return this.drawer.dispose();
  }

  // Not async: the core needs the time-out race's own task, which carries the drawing's real completion.
  render(source: string, options: RenderOptions = {}): Promise<RenderResult> {
    const { drawer } = this;
    const refusal = drawer.refuse
      ? drawer.refuse(source, options)
      : refuseBeforeRendering(source, options, drawer.language, drawer.emptySourceMessage);
    if (refusal) return Promise.reject(refusal);
    const timeoutMs = options.timeoutMs ?? DEFAULT_RENDER_TIMEOUTS[drawer.language];
    const race = withRenderTimeout(this.drawAndFinish(source, options), drawer.language, timeoutMs, options.signal);
    if (drawer.timedOut) {
      race.catch((failure: unknown) => {
        if (failure instanceof DiagramTimeoutError) drawer.timedOut?.();
      });
    }
    return race;
  }

  private async drawAndFinish(source: string, options: RenderOptions): Promise<RenderResult> {
    const { drawer } = this;
    const started = monotonicNow();
    try {
      const drawn = await drawer.draw(source, options);
      const safe = options.sanitize === false ? drawn.svg : sanitizeSvg(drawn.svg, options.links ?? "allow");
      const styled = drawn.style ? drawn.style(safe) : applyPreviewBackground(safe, options.background);
      return renderResult(drawer.language, styled, [...(drawn.diagnostics ?? [])], started, drawer.initializedAt);
    } catch (failure) {
      throw toEngineError(failure, drawer.language, drawer.drawFailureCode);
    }
  }
}
