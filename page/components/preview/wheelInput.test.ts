import { describe, expect, it } from "vitest";
import type { ViewAction } from "./previewView";
import { wheelAction, type WheelInput } from "./wheelInput";

const point = { x: 120, y: 80 };
const wheel = (changes: Partial<WheelInput>): WheelInput => ({
  deltaX: 0,
  deltaY: 0,
  deltaMode: 0,
  ctrlKey: false,
  metaKey: false,
  shiftKey: false,
  point,
  ...changes,
});

describe("wheelAction", () => {
  it.each<{ name: string; input: Partial<WheelInput>; action: ViewAction }>([
    { name: "a plain vertical turn pans up and down", input: { deltaY: 30 }, action: { type: "pan", dx: 0, dy: -30 } },
    { name: "a trackpad swipe pans both ways", input: { deltaX: -12, deltaY: 5 }, action: { type: "pan", dx: 12, dy: -5 } },
    { name: "Shift turns a vertical turn sideways", input: { deltaY: 30, shiftKey: true }, action: { type: "pan", dx: -30, dy: 0 } },
    {
      name: "Shift keeps a horizontal delta as it is",
      input: { deltaX: 7, deltaY: 30, shiftKey: true },
      action: { type: "pan", dx: -7, dy: -30 },
    },
    { name: "lines count 16 px each", input: { deltaY: 3, deltaMode: 1 }, action: { type: "pan", dx: 0, dy: -48 } },
    { name: "pages count the stage height", input: { deltaY: 1, deltaMode: 2 }, action: { type: "pan", dx: 0, dy: -700 } },
  ])("$name", ({ input, action }) => {
    expect(wheelAction(wheel(input), 700)).toEqual(action);
  });

  it.each<{ name: string; input: Partial<WheelInput>; factor: number }>([
    { name: "Ctrl and a turn down zooms out", input: { ctrlKey: true, deltaY: 100 }, factor: Math.exp(-1) },
    { name: "Meta and a turn up zooms in", input: { metaKey: true, deltaY: -50 }, factor: Math.exp(0.5) },
    { name: "Ctrl with line deltas scales them by 16", input: { ctrlKey: true, deltaY: 1, deltaMode: 1 }, factor: Math.exp(-0.16) },
  ])("$name around the pointer", ({ input, factor }) => {
    const action = wheelAction(wheel(input), 700);
    expect(action).toMatchObject({ type: "zoomBy", point });
    expect(action.type === "zoomBy" && action.factor).toBeCloseTo(factor, 12);
  });
});
