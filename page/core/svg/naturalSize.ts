/** The natural size of an SVG from its own attributes. */

export interface Size {
  readonly width: number;
  readonly height: number;
}

/** Used when an SVG reports no size and draws at none. */
export const FALLBACK_SIZE: Size = Object.freeze({ width: 800, height: 600 });

/** A length attribute as a positive number; empty, percentage and non-positive values count as absent. */
function lengthOf(value: string | null): number | undefined {
  const text = value?.trim() ?? "";
  if (text === "" || text.endsWith("%")) return undefined;
  const number = Number.parseFloat(text);
  return Number.isFinite(number) && number > 0 ? number : undefined;
}

function viewBoxSize(viewBox: string | null): Size | undefined {
  const parts = (viewBox ?? "").trim().split(/[\s,]+/).map(Number);
  if (parts.length !== 4) return undefined;
  const [, , width = Number.NaN, height = Number.NaN] = parts;
  return width > 0 && height > 0 ? { width, height } : undefined;
}

/**
 * The `width` and `height` attributes when both are usable, else both from the `viewBox`; undefined
 * when neither gives a size (the drawn size decides then).
 */
export function sizeFromAttributes(width: string | null, height: string | null, viewBox: string | null): Size | undefined {
  const w = lengthOf(width);
  const h = lengthOf(height);
  if (w !== undefined && h !== undefined) return { width: w, height: h };
  return viewBoxSize(viewBox);
}
