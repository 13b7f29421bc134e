import { insertIntoRootTag, rootSvgTagText } from "./rootTag";

export const XLINK_NAMESPACE = "http://www.w3.org/1999/xlink";

const XLINK_ATTRIBUTE = /[\s"']xlink:[^\s=/"'<>]*\s*=/i;
const XLINK_DECLARATION = /[\s"']xmlns:xlink\s*=/i;

/**
 * Declares the XLink namespace on the root element when the text uses an `xlink:` attribute without it,
 * since an undeclared prefix makes the SVG unparsable.
 */
export function ensureXlinkNamespace(svg: string): string {
  const root = rootSvgTagText(svg);
  if (root === null || XLINK_DECLARATION.test(root) || !XLINK_ATTRIBUTE.test(svg)) return svg;
  return insertIntoRootTag(svg, ` xmlns:xlink="${XLINK_NAMESPACE}"`);
}
