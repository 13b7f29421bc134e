/**
 * Large pictures travel to the editor's page as a bitmap beside their SVG. Putting thousands of SVG elements
 * into the editor's page costs its thread hundreds of milliseconds, at the insertion and again at the first
 * hover, key or style change after it; a bitmap of the same picture costs a decode off that thread and a
 * plain image paint. The render host, which has the time and the DOM, draws the bitmap. It is a JPEG on the
 * sheet's own colour: encoding it takes a fifth of the time a PNG takes (25-50 ms against 130-650 ms for the
 * large shared inputs).
 */

import { sizeFromAttributes, type Size } from "../svg/naturalSize";
import { escapeAttributeValue, findRootSvgTag, rootTagAttribute } from "../svg/rootTag";

/** A bitmap of a rendered picture: a JPEG as a data address, and its size in pixels. */
export interface PictureRaster {
  readonly dataUrl: string;
  readonly width: number;
  readonly height: number;
  /** Some label was too long and is drawn cut short, as the preview shows such labels. */
  readonly labelsCut: boolean;
}

/** How the bitmap is wanted: at most `width` pixels wide (the width it is shown at), on the sheet's colour. */
export interface RasterRequest {
  readonly width: number;
  /** A CSS colour. */
  readonly background: string;
}

/** Whether a request from the other side of the bridge reads as one. */
export function isRasterRequest(value: unknown): value is RasterRequest {
  const request = value as Partial<RasterRequest> | null;
  return (
    typeof request === "object" &&
    request !== null &&
    typeof request.width === "number" &&
    Number.isFinite(request.width) &&
    request.width >= 1 &&
    typeof request.background === "string"
  );
}

/** Pictures whose SVG is larger than this go as a bitmap too. */
export const RASTER_ABOVE_BYTES = 100_000;

export interface RasterLimits {
  readonly maxWidth: number;
  readonly maxSide: number;
  readonly maxPixels: number;
}

/**
 * Bounds of the bitmap: no wider than it is shown (the caller lowers `maxWidth` to that), within the
 * limits of canvas and JPEG, and few enough pixels to decode in tens of milliseconds (a 500-node graph
 * shown 300 pixels wide needs 5.4 million).
 */
export const RASTER_LIMITS: RasterLimits = { maxWidth: 2000, maxSide: 32_000, maxPixels: 6_000_000 };

/** The picture's own size from its root's attributes; undefined when they give none. */
export function pictureSize(svg: string): Size | undefined {
  return sizeFromAttributes(rootTagAttribute(svg, "width"), rootTagAttribute(svg, "height"), rootTagAttribute(svg, "viewBox"));
}

/** The bitmap's size: the picture at twice its size, shrunk to the limits, never below one pixel a side. */
export function rasterSize(picture: Size, limits: RasterLimits = RASTER_LIMITS): Size {
  const scale = Math.min(
    2,
    limits.maxWidth / picture.width,
    limits.maxSide / picture.height,
    Math.sqrt(limits.maxPixels / (picture.width * picture.height)),
  );
  return { width: Math.max(1, Math.floor(picture.width * scale)), height: Math.max(1, Math.floor(picture.height * scale)) };
}

/**
 * The SVG with its root sized to the bitmap, so that it draws at that size whatever size it asked for. The
 * size goes into the root's style too, where the engines put theirs; a root without a view box gets one.
 */
export function sizedForRaster(svg: string, picture: Size, size: Size): string {
  const tag = findRootSvgTag(svg);
  if (tag === null) return svg;
  const style = rootTagAttribute(svg, "style") ?? "";
  const sizing = `max-width:none;width:${size.width}px;height:${size.height}px`;
  const box = rootTagAttribute(svg, "viewBox") === null ? ` viewBox="0 0 ${picture.width} ${picture.height}"` : "";
  const sized = svg
    .slice(tag.start, tag.end)
    .replace(/\s(width|height|style)\s*=\s*("[^"]*"|'[^']*'|[^\s"'<>`/]+)/gi, "")
    .replace(/^<svg\b/i, `<svg width="${size.width}" height="${size.height}"${box} style="${escapeAttributeValue(`${style};${sizing}`)}"`);
  return svg.slice(0, tag.start) + sized + svg.slice(tag.end);
}
