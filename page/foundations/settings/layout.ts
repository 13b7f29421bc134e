/** Pane widths as fractions, and the limits each pane is kept within. */

export type PaneName = "sidebar" | "ai" | "editor";

export interface PaneLayout {
  /** Fraction of the workspace width. */
  readonly sidebar: number;
  /** Fraction of the workspace width. */
  readonly ai: number;
  /** Fraction of the workbench width. */
  readonly editor: number;
}

export interface PaneLimit {
  readonly min: number;
  readonly max: number;
  readonly default: number;
}

export const PANE_LIMITS: Readonly<Record<PaneName, PaneLimit>> = {
  sidebar: { min: 0.13, max: 0.32, default: 0.2 },
  ai: { min: 0.16, max: 0.36, default: 0.24 },
  editor: { min: 0.25, max: 0.75, default: 0.5 },
};

/** The value kept within the pane's limits; anything but a finite number gives the pane's default. */
export function clampPaneFraction(pane: PaneName, value: unknown): number {
  const limit = PANE_LIMITS[pane];
  if (typeof value !== "number" || !Number.isFinite(value)) return limit.default;
  return Math.min(limit.max, Math.max(limit.min, value));
}

/** A complete layout from a stored one, which may be missing, partial or of the wrong shape. */
export function normaliseLayout(stored: unknown): PaneLayout {
  const members: Partial<Record<PaneName, unknown>> =
    typeof stored === "object" && stored !== null ? stored : {};
  return {
    sidebar: clampPaneFraction("sidebar", members.sidebar),
    ai: clampPaneFraction("ai", members.ai),
    editor: clampPaneFraction("editor", members.editor),
  };
}
