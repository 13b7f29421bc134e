import type { DiagramLanguage } from "../../foundations/languages";
import { DiagramLimitError, MAX_RENDER_TIMEOUT_MS } from "../contract";
import { utf8ByteLength } from "./utf8";

export interface RenderLimits {
  /** Largest source, in UTF-8 bytes. */
  readonly maxSourceBytes: number;
  /** Most lines in a source. */
  readonly maxSourceLines: number;
  /** Most requests waiting per language; the one running is not counted. */
  readonly maxQueueDepth: number;
  /** Most results in the cache. */
  readonly cacheEntries: number;
  /** Largest total cache size in bytes. */
  readonly cacheBytes: number;
  /** Deadline for loading one engine's runtime. */
  readonly initializeTimeoutMs: number;
}

export const DEFAULT_RENDER_LIMITS: RenderLimits = Object.freeze({
  maxSourceBytes: 524288,
  maxSourceLines: 20000,
  maxQueueDepth: 16,
  cacheEntries: 32,
  cacheBytes: 4194304,
  initializeTimeoutMs: 60000,
});

const LIMIT_FIELDS = Object.keys(DEFAULT_RENDER_LIMITS) as (keyof RenderLimits)[];

/** The given limits laid over the defaults; fails with a RangeError naming the first bad field. */
export function resolveLimits(partial: Partial<RenderLimits> = {}): RenderLimits {
  const resolved: Record<keyof RenderLimits, number> = { ...DEFAULT_RENDER_LIMITS };
  for (const field of LIMIT_FIELDS) {
    const given = partial[field];
    if (given !== undefined) resolved[field] = given;
  }
  for (const field of LIMIT_FIELDS) {
    const value = resolved[field];
    if (!Number.isSafeInteger(value) || value < 1) throw new RangeError(`${field} must be a positive integer.`);
  }
  if (resolved.initializeTimeoutMs > MAX_RENDER_TIMEOUT_MS) {
    throw new RangeError(`initializeTimeoutMs must not exceed ${MAX_RENDER_TIMEOUT_MS}.`);
  }
  return Object.freeze(resolved);
}

/** Lines split at LF or CR LF: no break is one line, and a final break adds an empty line. */
export function countLines(source: string): number {
  let lines = 1;
  for (let at = source.indexOf("\n"); at !== -1; at = source.indexOf("\n", at + 1)) lines += 1;
  return lines;
}

/** Fails with a DiagramLimitError when the source is too large or has too many lines. */
export function checkSourceLimits(source: string, language: DiagramLanguage, limits: RenderLimits): void {
  const bytes = utf8ByteLength(source);
  if (bytes > limits.maxSourceBytes) {
    throw new DiagramLimitError(
      language,
      "SOURCE_TOO_LARGE",
      `Source is ${bytes} bytes; limit is ${limits.maxSourceBytes}.`,
    );
  }
  const lines = countLines(source);
  if (lines > limits.maxSourceLines) {
    throw new DiagramLimitError(
      language,
      "TOO_MANY_LINES",
      `Source has ${lines} lines; limit is ${limits.maxSourceLines}.`,
    );
  }
}
