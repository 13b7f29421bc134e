export const NOT_SVG_MESSAGE = "Renderer did not return an SVG document.";
export const MALFORMED_SVG_MESSAGE = "Renderer returned malformed SVG.";

/**
 * Parses renderer output as an SVG document, failing with a type error when it is not one: no root
 * `svg`, an HTML document, an XML error, or another root element.
 */
export function parseSvgDocument(svg: string): Document {
  if (!/<svg\b/i.test(svg) || /<html\b/i.test(svg)) throw new TypeError(NOT_SVG_MESSAGE);
  const document = new DOMParser().parseFromString(svg, "image/svg+xml");
  const root = document.documentElement;
  if (document.getElementsByTagName("parsererror").length > 0 || root?.localName.toLowerCase() !== "svg") {
    throw new TypeError(MALFORMED_SVG_MESSAGE);
  }
  return document;
}

export function assertSvgDocument(svg: string): void {
  parseSvgDocument(svg);
}
