/**
 * When the preview starts the render of new text. A diagram that renders faster than keys come follows
 * every key at once. One whose render takes longer than that would only start renders that the next key
 * makes useless, and the last key would then wait for a stale render to end: its render starts once the
 * keys pause for a moment instead, or, while they keep coming, once a whole render time has passed, so a
 * long stretch of typing still shows pictures as it goes.
 */

/** The pause after a key that counts as the end of a burst of typing. */
export const TYPING_PAUSE_MS = 150;

/**
 * How long to wait before starting a render.
 * @param lastRenderMs how long the last render of this document's diagram took; undefined before any
 * @param staleForMs how long the picture on screen has not matched the text
 * @param runningForMs how long the oldest render of this diagram still under way has run; 0 when none is.
 * Before any render has finished, it tells a slow diagram all the same.
 */
export function renderDelay(lastRenderMs: number | undefined, staleForMs: number, runningForMs = 0): number {
  if (lastRenderMs === undefined) return runningForMs > TYPING_PAUSE_MS ? TYPING_PAUSE_MS : 0;
  if (lastRenderMs <= TYPING_PAUSE_MS) return 0;
  if (staleForMs >= lastRenderMs) return 0;
  return Math.min(TYPING_PAUSE_MS, lastRenderMs - staleForMs);
}
