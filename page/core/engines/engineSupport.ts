/** Small pieces every drawer shares. */

import { monotonicNow, type LazyRuntime } from "../contract";

/** Loads a drawer's runtime; answers how many milliseconds the load took. */
export async function timedLoad(runtime: LazyRuntime<unknown>): Promise<number> {
  const started = monotonicNow();
  await runtime.load();
  return monotonicNow() - started;
}

/** Lines a drawer put into the user's text before drawing it: `lines` of them, after line `afterLine`. */
export interface InsertedLines {
  readonly afterLine: number;
  readonly lines: number;
}

/** What was inserted when `inserted` went in right after the first `before` characters of `source`. */
export function insertedAfter(source: string, before: number, inserted: string): InsertedLines {
  return { afterLine: source.slice(0, before).split("\n").length, lines: inserted.split("\n").length };
}

/** A line of the drawn text as a line of the user's text; a line inside the inserted ones is the line they follow. */
export function userLine(drawn: number, inserted: InsertedLines | undefined): number {
  if (inserted === undefined || drawn <= inserted.afterLine) return drawn;
  return Math.max(inserted.afterLine, drawn - inserted.lines);
}
