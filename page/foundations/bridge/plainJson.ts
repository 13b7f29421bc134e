/**
 * Whether arguments survive the trip to the shell unchanged: only JSON's own values, nested no deeper than
 * any command needs. Anything else (a function, a symbol, a cyclic or 100,000-deep structure) would make the
 * message fail to post, and its answer would never come.
 */

/** Deeper than any command's arguments go. */
export const MAX_ARGUMENT_DEPTH = 64;

/** What makes the value unfit to send, or null when it is plain JSON. */
export function plainJsonProblem(value: unknown): string | null {
  return problemOf(value, 0, new Set());
}

function problemOf(item: unknown, depth: number, path: Set<object>): string | null {
  // An absent optional argument may be written as undefined; the shell reads it as missing.
  if (item === null || item === undefined || typeof item === "string" || typeof item === "boolean") return null;
  if (typeof item === "number") return Number.isFinite(item) ? null : `the number ${String(item)} has no JSON form`;
  if (typeof item !== "object") return `a ${typeof item} has no JSON form`;
  if (depth >= MAX_ARGUMENT_DEPTH) return `they are nested deeper than ${MAX_ARGUMENT_DEPTH} levels`;
  if (path.has(item)) return "they contain themselves";
  const prototype = Object.getPrototypeOf(item) as unknown;
  if (!Array.isArray(item) && prototype !== Object.prototype && prototype !== null) {
    return "they hold an object that is not a plain record";
  }
  path.add(item);
  for (const child of Array.isArray(item) ? item : Object.values(item)) {
    const problem = problemOf(child, depth + 1, path);
    if (problem !== null) return problem;
  }
  path.delete(item);
  return null;
}
