/** Small pieces every drawer shares. */

import { monotonicNow, type LazyRuntime } from "../contract";

/** Loads a drawer's runtime; answers how many milliseconds the load took. */
export async function timedLoad(runtime: LazyRuntime<unknown>): Promise<number> {
  const started = monotonicNow();
  await runtime.load();
  return monotonicNow() - started;
}
