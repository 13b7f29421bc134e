import { escapeAttributeValue, insertAfterRootTag, rootTagHasAttribute } from "./rootTag";

export type PreviewBackground = "dark" | "black" | "white" | "gray";

/** The preview background colours by the background name kept in the settings. */
export const previewBackgroundColor: Readonly<Record<PreviewBackground, string>> = Object.freeze({
  dark: "#0b1220",
  black: "#000000",
  white: "#ffffff",
  gray: "#6b7280",
});

export const BACKGROUND_ATTRIBUTE = "data-diagram-background";

/** The colour for a background name, or undefined for a name outside the four. */
export function backgroundColorFor(name: string | undefined): string | undefined {
  return name !== undefined && Object.hasOwn(previewBackgroundColor, name)
    ? previewBackgroundColor[name as PreviewBackground]
    : undefined;
}

/** Whether an earlier step already gave the SVG its background. */
export function hasBackgroundMarker(svg: string): boolean {
  return rootTagHasAttribute(svg, BACKGROUND_ATTRIBUTE) || /<rect\b[^>]*\bdata-diagram-background\s*=/i.test(svg);
}

function insertBackgroundRect(svg: string, marker: string, colour: string): string {
  const rect =
    `<rect ${BACKGROUND_ATTRIBUTE}="${escapeAttributeValue(marker)}" width="100%" height="100%"` +
    ` fill="${escapeAttributeValue(colour)}" pointer-events="none"/>`;
  return insertAfterRootTag(svg, rect);
}

/**
 * Paints the preview background beneath the diagram. A name outside the four leaves the SVG unchanged,
 * so the preview's own fallback shows through.
 */
export function applyPreviewBackground(svg: string, name?: string): string {
  const colour = backgroundColorFor(name);
  if (name === undefined || colour === undefined || hasBackgroundMarker(svg)) return svg;
  return insertBackgroundRect(svg, name, colour);
}

/** Paints the palette's canvas colour beneath the diagram. */
export function applyPaletteCanvas(svg: string, colour?: string): string {
  if (!colour || hasBackgroundMarker(svg)) return svg;
  return insertBackgroundRect(svg, "palette", colour);
}
