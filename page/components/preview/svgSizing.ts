/** Measures the SVG the large preview shows and pins it to that size, so scaling starts from it. */

import { FALLBACK_SIZE, sizeFromAttributes, type Size } from "../../core/svg";

/** The attributes' size, else the drawn size with the width limit lifted (800 × 600 when nothing is drawn). */
export function measureNaturalSize(svg: SVGSVGElement): Size {
  const fromAttributes = sizeFromAttributes(svg.getAttribute("width"), svg.getAttribute("height"), svg.getAttribute("viewBox"));
  if (fromAttributes) return fromAttributes;
  svg.style.maxWidth = "none";
  const drawn = svg.getBoundingClientRect();
  return { width: drawn.width || FALLBACK_SIZE.width, height: drawn.height || FALLBACK_SIZE.height };
}

/** Writes the size into the SVG and gives the content element the same size. */
export function pinSize(svg: SVGSVGElement, content: HTMLElement, size: Size): void {
  svg.setAttribute("width", String(size.width));
  svg.setAttribute("height", String(size.height));
  svg.style.maxWidth = "none";
  svg.style.width = `${size.width}px`;
  svg.style.height = `${size.height}px`;
  content.style.width = `${size.width}px`;
  content.style.height = `${size.height}px`;
}
