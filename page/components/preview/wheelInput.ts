/** What a wheel turn over the large preview's stage does to the view. */

import type { StagePoint, ViewAction } from "./previewView";

export const WHEEL_ZOOM_RATE = 0.01;
export const WHEEL_LINE_PIXELS = 16;

/** `WheelEvent.deltaMode` values. */
const DOM_DELTA_LINE = 1;
const DOM_DELTA_PAGE = 2;

export interface WheelInput {
  readonly deltaX: number;
  readonly deltaY: number;
  readonly deltaMode: number;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly shiftKey: boolean;
  /** The pointer, in stage pixels. */
  readonly point: StagePoint;
}

function pixelsPerUnit(deltaMode: number, stageHeight: number): number {
  if (deltaMode === DOM_DELTA_LINE) return WHEEL_LINE_PIXELS;
  if (deltaMode === DOM_DELTA_PAGE) return stageHeight;
  return 1;
}

/** Ctrl or Meta zooms around the pointer; otherwise the wheel pans, sideways with Shift. */
export function wheelAction(input: WheelInput, stageHeight: number): ViewAction {
  const unit = pixelsPerUnit(input.deltaMode, stageHeight);
  if (input.ctrlKey || input.metaKey) {
    return { type: "zoomBy", factor: Math.exp(-input.deltaY * unit * WHEEL_ZOOM_RATE), point: input.point };
  }
  // Subtracting from 0 keeps a still axis at 0 rather than -0.
  if (input.shiftKey && input.deltaX === 0) return { type: "pan", dx: 0 - input.deltaY * unit, dy: 0 };
  return { type: "pan", dx: 0 - input.deltaX * unit, dy: 0 - input.deltaY * unit };
}
