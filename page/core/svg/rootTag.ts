export interface RootSvgTag {
  /** Index of the "<" of "<svg". */
  start: number;
  /** Index just after the closing ">". */
  end: number;
  /** Whether the tag ends with "/>". */
  selfClosing: boolean;
}

/**
 * Locates the root element's start tag: the first "<svg" at a word boundary, up to the first ">" that is
 * not inside a quoted attribute value. Null when there is none or it is never closed.
 */
export function findRootSvgTag(svg: string): RootSvgTag | null {
  const match = /<svg\b/i.exec(svg);
  if (!match) return null;
  let quote: string | null = null;
  for (let i = match.index + match[0].length; i < svg.length; i++) {
    const ch = svg[i];
    if (quote) {
      if (ch === quote) quote = null;
    } else if (ch === '"' || ch === "'") {
      quote = ch;
    } else if (ch === ">") {
      return { start: match.index, end: i + 1, selfClosing: svg[i - 1] === "/" };
    }
  }
  return null;
}

/** The text of the root start tag, or null when there is none. */
export function rootSvgTagText(svg: string): string | null {
  const tag = findRootSvgTag(svg);
  return tag ? svg.slice(tag.start, tag.end) : null;
}

/** Inserts text directly after "<svg" of the root start tag; unchanged when there is no root tag. */
export function insertIntoRootTag(svg: string, text: string): string {
  const tag = findRootSvgTag(svg);
  if (!tag) return svg;
  const at = tag.start + "<svg".length;
  return svg.slice(0, at) + text + svg.slice(at);
}

/** Inserts markup directly after the root start tag; unchanged when there is none or it is self-closing. */
export function insertAfterRootTag(svg: string, markup: string): string {
  const tag = findRootSvgTag(svg);
  if (!tag || tag.selfClosing) return svg;
  return svg.slice(0, tag.end) + markup + svg.slice(tag.end);
}

/** Whether the root start tag has an attribute whose name matches `name` (case-insensitive). */
export function rootTagHasAttribute(svg: string, name: string): boolean {
  const text = rootSvgTagText(svg);
  return text !== null && new RegExp(`\\b${name}\\s*=`, "i").test(text);
}

/** Escapes a value for use inside a double-quoted attribute. */
export function escapeAttributeValue(value: string): string {
  return value.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

/** The value of an attribute of the root start tag (case-insensitive name), or null when it has none. */
export function rootTagAttribute(svg: string, name: string): string | null {
  const text = rootSvgTagText(svg);
  if (text === null) return null;
  const escaped = name.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  const match = new RegExp(`\\s${escaped}\\s*=\\s*(?:"([^"]*)"|'([^']*)'|([^\\s"'<>\`/]+))`, "i").exec(text);
  return match ? (match[1] ?? match[2] ?? match[3] ?? "") : null;
}
