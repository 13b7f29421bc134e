/** How a splitter's pointer position becomes a pane fraction. */

export interface Edges {
  readonly left: number;
  readonly width: number;
}

/** The fraction for a pane measured from the left edge; nothing while the width is zero. */
export function fractionFromLeft(pointerX: number, area: Edges): number | null {
  return area.width > 0 ? (pointerX - area.left) / area.width : null;
}

/** The fraction for a pane measured from the right edge (the AI panel). */
export function fractionFromRight(pointerX: number, area: Edges): number | null {
  return area.width > 0 ? (area.left + area.width - pointerX) / area.width : null;
}

/** A fraction as the whole percentage that assistive technology is told. */
export function percent(fraction: number): number {
  return Math.round(fraction * 100);
}
