import { describe, expect, it } from "vitest";
import { renderDelay, TYPING_PAUSE_MS } from "./renderPacing";

describe("renderDelay", () => {
  it.each([
    ["the first render of a document", undefined, 0, 0],
    ["a diagram faster than the keys", 40, 0, 0],
    ["a diagram exactly as fast as the pause", TYPING_PAUSE_MS, 0, 0],
    ["a slow diagram right after a key", 2200, 0, TYPING_PAUSE_MS],
    ["a slow diagram while keys keep coming", 2200, 1000, TYPING_PAUSE_MS],
    ["a slow diagram almost a render time stale", 2200, 2100, 100],
    ["a slow diagram stale for a whole render time", 2200, 2200, 0],
  ])("%s", (_label, lastRenderMs, staleForMs, delay) => {
    expect(renderDelay(lastRenderMs, staleForMs)).toBe(delay);
  });

  it.each([
    ["its first render just started", 100, 0],
    ["its first render running longer than a pause", 400, TYPING_PAUSE_MS],
    ["its first render running for seconds", 9000, TYPING_PAUSE_MS],
  ])("before any render of a diagram has finished: %s", (_label, runningForMs, delay) => {
    expect(renderDelay(undefined, runningForMs, runningForMs)).toBe(delay);
  });
});
