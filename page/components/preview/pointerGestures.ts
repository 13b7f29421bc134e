/**
 * Turns the pointers pressed on the large preview's stage into pans and pinch zooms. One pointer drags
 * once it has moved 3 px (both axes together); two pointers pinch. A gesture that moved swallows the
 * click that ends it, so dragging across a link never opens it.
 */

import type { StagePoint, ViewAction } from "./previewView";

export const DRAG_THRESHOLD = 3;

interface Pinch {
  distance: number;
}

function firstTwo(points: Map<number, StagePoint>): [StagePoint, StagePoint] | undefined {
  const [a, b] = points.values();
  return a && b ? [a, b] : undefined;
}

export class PointerGestures {
  /** Recorded positions in press order. */
  private readonly points = new Map<number, StagePoint>();
  private pinch: Pinch | undefined;
  private moved = false;

  /** Whether any pointer is tracked (the stage shows the dragging state). */
  get active(): boolean {
    return this.points.size > 0;
  }

  press(pointerId: number, point: StagePoint): void {
    this.points.set(pointerId, point);
    if (this.points.size === 1) {
      this.moved = false;
    } else if (this.points.size === 2) {
      const pair = firstTwo(this.points);
      if (pair) this.pinch = { distance: distance(...pair) };
    }
  }

  /** The view change a move of a tracked pointer asks for, if any. */
  move(pointerId: number, point: StagePoint): ViewAction | undefined {
    const recorded = this.points.get(pointerId);
    if (!recorded) return undefined;
    if (this.pinch && this.points.size >= 2) return this.pinchMove(this.pinch, pointerId, point);
    const dx = point.x - recorded.x;
    const dy = point.y - recorded.y;
    if (!this.moved && Math.abs(dx) + Math.abs(dy) < DRAG_THRESHOLD) return undefined;
    this.moved = true;
    this.points.set(pointerId, point);
    return { type: "pan", dx, dy };
  }

  release(pointerId: number): void {
    this.points.delete(pointerId);
    if (this.points.size < 2) this.pinch = undefined;
  }

  /** True for the click that ends a moved gesture; the moved mark is reset by asking. */
  takeClickSwallow(): boolean {
    const swallow = this.moved;
    this.moved = false;
    return swallow;
  }

  private pinchMove(pinch: Pinch, pointerId: number, point: StagePoint): ViewAction | undefined {
    this.points.set(pointerId, point);
    this.moved = true;
    const pair = firstTwo(this.points);
    if (!pair) return undefined;
    const current = distance(...pair);
    const previous = pinch.distance;
    pinch.distance = current;
    if (previous <= 0) return undefined;
    return { type: "zoomBy", factor: current / previous, point: midpoint(...pair) };
  }
}

function distance(a: StagePoint, b: StagePoint): number {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

function midpoint(a: StagePoint, b: StagePoint): StagePoint {
  return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
}
