/**
 * Puts a sanitised picture into the page as SVG: parsed as XML and imported, never through the HTML parser.
 * The HTML parser ends an SVG at some HTML tags (`<font color>`, `<img>`, `<p>` …) and builds what follows
 * as HTML in the page; parsed as XML, every element of the picture stays an SVG element.
 */

import { insertIntoRootTag } from "./rootTag";
import { parseSvgDocument } from "./svgDocument";

export const SVG_NAMESPACE = "http://www.w3.org/2000/svg";

function parsedRoot(svg: string): Element | null {
  try {
    return parseSvgDocument(svg).documentElement;
  } catch {
    return null;
  }
}

/**
 * Replaces the container's content with the picture and answers its root; an empty text, or one that does
 * not parse as an SVG document, leaves the container empty and answers null. A root written without the SVG
 * namespace is read in it.
 */
export function showSvgIn(container: Element, svg: string): SVGSVGElement | null {
  let root = svg === "" ? null : parsedRoot(svg);
  if (root !== null && root.namespaceURI !== SVG_NAMESPACE) {
    root = parsedRoot(insertIntoRootTag(svg, ` xmlns="${SVG_NAMESPACE}"`));
  }
  if (root === null || root.namespaceURI !== SVG_NAMESPACE) {
    container.replaceChildren();
    return null;
  }
  const shown = container.ownerDocument.importNode(root, true) as unknown as SVGSVGElement;
  container.replaceChildren(shown);
  return shown;
}
