// An independent check that sanitised SVG is inert: it shares no code with the sanitiser, so a fault in
// the sanitiser cannot hide itself here. Used over the hostile corpus in unit tests and inside WebKit.

const SVG = "http://www.w3.org/2000/svg";
const XML = "http://www.w3.org/XML/1998/namespace";

const ACTIVE_ELEMENTS = new Set([
  "script", "foreignobject", "iframe", "frame", "embed", "object", "applet", "base", "meta", "link",
  "animate", "animatemotion", "animatetransform", "animatecolor", "set", "discard", "handler", "listener",
  "feimage", "use",
]);
const LINK = /^(?:https?:\/\/|mailto:)[^\u0000-\u0020\u007f-\u009f<>"'`\\]+$/i;
const RASTER_DATA = /^data:image\/(?:png|jpeg|gif|webp);base64,[A-Za-z0-9+/]+={0,2}$/;
const LOCAL_OR_RASTER =
  /^(?:#|data:image\/(?:png|jpeg|gif|webp)[;,]|data:(?:font\/(?:woff2?|ttf|otf|sfnt)|application\/(?:x-)?font-(?:woff2?|ttf|otf|sfnt))[;,])/i;
const SCRIPT_SCHEME = /(?:java|vb)script:/i;

/** CSS text as an engine reads it: escapes decoded, comments gone, lower case. */
function readCss(text: string): string {
  return text
    .replace(/\\([0-9a-fA-F]{1,6})[\t\n\f\r ]?|\\([\s\S])/g, (_m, hex: string | undefined, ch: string | undefined) =>
      hex ? String.fromCodePoint(Math.min(Number.parseInt(hex, 16) || 0xfffd, 0x10ffff)) : (ch ?? ""),
    )
    .replace(/\/\*[\s\S]*?(?:\*\/|$)/g, "")
    .toLowerCase();
}

function cssProblems(text: string, where: string): string[] {
  const css = readCss(text);
  const problems: string[] = [];
  if (css.includes("@import")) problems.push(`${where}: @import`);
  if (css.includes("image-set(")) problems.push(`${where}: image-set()`);
  if (SCRIPT_SCHEME.test(css.replace(/[\t\n\r]/g, ""))) problems.push(`${where}: script scheme in CSS`);
  for (const call of css.matchAll(/(?:url|src)[\t\n\f\r ]*\(([^)]*)\)?/g)) {
    const argument = (call[1] ?? "").trim().replace(/^(["'])([\s\S]*)\1$/, "$2").trim();
    if (!LOCAL_OR_RASTER.test(argument)) problems.push(`${where}: loads ${call[0]}`);
  }
  return problems;
}

function elementsOf(document: Document): Element[] {
  return Array.from(document.getElementsByTagName("*"));
}

function nodesOf(node: Node): Node[] {
  return [node, ...Array.from(node.childNodes).flatMap(nodesOf)];
}

function attributeProblems(element: Element): string[] {
  const tag = element.localName.toLowerCase();
  const problems: string[] = [];
  let keptLink = false;
  for (const attribute of Array.from(element.attributes)) {
    const name = attribute.localName.toLowerCase();
    const where = `<${element.localName} ${attribute.name}>`;
    const value = attribute.value;
    if (name.startsWith("on")) problems.push(`${where}: event handler`);
    if (name === "src") problems.push(`${where}: src`);
    if (name === "base" && attribute.namespaceURI === XML) problems.push(`${where}: xml:base`);
    if (SCRIPT_SCHEME.test(value.replace(/[\t\n\r]/g, ""))) problems.push(`${where}: script scheme`);
    if (name === "href") {
      const url = value.trim();
      if (tag === "a" && LINK.test(url)) keptLink = true;
      else if (!(tag === "image" && RASTER_DATA.test(url))) problems.push(`${where}: keeps ${value}`);
    } else if (/(?:url|src)\s*\(|@import|image-set|\\/i.test(value)) {
      problems.push(...cssProblems(value, where));
    }
  }
  if (element.hasAttribute("data-diagram-link") && !keptLink) problems.push(`<${tag}>: data-diagram-link without a safe link`);
  return problems;
}

/**
 * Throws when sanitised SVG text could run script, navigate anywhere but an http(s) or mail link, or
 * load anything from outside the document. `parse` reads the text as an "image/svg+xml" document.
 */
export function assertNothingExecutable(svgText: string, parse: (text: string) => Document): void {
  const document = parse(svgText);
  const problems: string[] = [];
  const root = document.documentElement;
  if (document.getElementsByTagName("parsererror").length > 0) problems.push("not well-formed XML");
  else if (root?.localName !== "svg" || root.namespaceURI !== SVG) problems.push("root is not an SVG element");
  if (document.doctype) problems.push("document type declaration kept");
  for (const node of nodesOf(document)) {
    if (node.nodeType === 7) problems.push(`processing instruction <?${node.nodeName}?>`);
  }
  for (const element of elementsOf(document)) {
    if (element.namespaceURI !== SVG) problems.push(`<${element.nodeName}> outside the SVG namespace`);
    if (ACTIVE_ELEMENTS.has(element.localName.toLowerCase())) problems.push(`<${element.nodeName}> kept`);
    if (element.localName.toLowerCase() === "style") problems.push(...cssProblems(element.textContent ?? "", "<style>"));
    problems.push(...attributeProblems(element));
  }
  const text = svgText
    .replace(/&#x([0-9a-f]+);?/gi, (_m, hex: string) => String.fromCodePoint(Math.min(Number.parseInt(hex, 16), 0x10ffff)))
    .replace(/&#([0-9]+);?/g, (_m, decimal: string) => String.fromCodePoint(Math.min(Number.parseInt(decimal, 10), 0x10ffff)))
    .replace(/[\t\n\r]/g, "");
  if (SCRIPT_SCHEME.test(text) || SCRIPT_SCHEME.test((root?.textContent ?? "").replace(/[\t\n\r]/g, ""))) {
    problems.push("script scheme in the text");
  }
  if (problems.length > 0) throw new Error(`Sanitised SVG is not inert: ${problems.join("; ")}`);
}
