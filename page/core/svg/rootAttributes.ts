import { findRootSvgTag } from "./rootTag";

// One attribute: a name, optionally "=" and a double-quoted, single-quoted or bare value.
const ATTRIBUTE = /([^\s=/"'<>]+)(?:\s*=\s*("[^"]*"|'[^']*'|[^\s"'<>`]+))?/g;

const withoutWhiteSpace = (text: string) => text.replace(/\s+/g, "");

/**
 * Some renderers write an attribute twice on the root element, which makes the SVG unparsable. When the
 * root tag reads cleanly as attributes and a name repeats (case-insensitive), the tag is rebuilt keeping
 * the first occurrence of each name; otherwise the text is returned unchanged.
 */
export function dedupeRootAttributes(svg: string): string {
  const tag = findRootSvgTag(svg);
  if (!tag) return svg;
  const inner = svg.slice(tag.start + "<svg".length, tag.end - (tag.selfClosing ? 2 : 1));
  const attributes = [...inner.matchAll(ATTRIBUTE)].map(([text, name, value]) => ({
    text,
    name: name as string,
    value,
  }));
  if (attributes.map((attribute) => withoutWhiteSpace(attribute.text)).join("") !== withoutWhiteSpace(inner)) {
    return svg;
  }
  const seen = new Set<string>();
  const kept = attributes.filter((attribute) => {
    const key = attribute.name.toLowerCase();
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
  if (kept.length === attributes.length) return svg;
  const rebuilt = kept.map(({ name, value }) => (value === undefined ? name : `${name}=${value}`)).join(" ");
  return `${svg.slice(0, tag.start)}<svg ${rebuilt}${tag.selfClosing ? "/>" : ">"}${svg.slice(tag.end)}`;
}
