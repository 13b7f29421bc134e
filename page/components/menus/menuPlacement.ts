/**
 * Where a menu shown in window coordinates goes: below its anchor when there is room for a menu of
 * the assumed height, else above it; aligned with the anchor's left or right edge but kept off the
 * window's edges.
 */

export interface AnchorRect {
  readonly top: number;
  readonly bottom: number;
  readonly left: number;
  readonly right: number;
}

export interface WindowSize {
  /** The window's inner width. */
  readonly width: number;
  /** The window's inner height. */
  readonly height: number;
}

export type MenuAlign = "start" | "end";

/** Distances in CSS pixels for a fixed-position menu: from the window's top or bottom, left or right. */
export interface MenuPosition {
  readonly top?: number;
  readonly bottom?: number;
  readonly left?: number;
  readonly right?: number;
}

/** Menus are placed before they are measured, so room is judged against this height. */
export const ASSUMED_MENU_HEIGHT = 220;
/** Between the anchor and the menu. */
export const MENU_GAP = 5;
/** The least distance between the menu and the window's side it is aligned to. */
export const WINDOW_MARGIN = 8;

export function placeMenu(anchor: AnchorRect, align: MenuAlign, viewport: WindowSize): MenuPosition {
  const vertical =
    anchor.bottom + ASSUMED_MENU_HEIGHT > viewport.height
      ? { bottom: viewport.height - anchor.top + MENU_GAP }
      : { top: anchor.bottom + MENU_GAP };
  const horizontal =
    align === "end"
      ? { right: Math.max(WINDOW_MARGIN, viewport.width - anchor.right) }
      : { left: Math.max(WINDOW_MARGIN, anchor.left) };
  return { ...vertical, ...horizontal };
}

/** A zero-size anchor at a point, such as where a right click happened. */
export function pointAnchor(x: number, y: number): AnchorRect {
  return { top: y, bottom: y, left: x, right: x };
}

/** The window's current inner size. */
export function currentWindowSize(): WindowSize {
  return { width: window.innerWidth, height: window.innerHeight };
}
