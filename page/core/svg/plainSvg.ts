import {
  type AttributeHookEvent,
  DIAGRAM_LINK_ATTRIBUTE,
  DIAGRAM_LINK_MARK,
  isLinkAttribute,
  keepsLinkAttribute,
  keptAnchorLink,
  type LinkPolicy,
  screenAttributeValue,
} from "./sanitizerHooks";
import { mayChangeCss, scrubCss } from "./scrubCss";
import { ALLOWED_STYLE_PROPERTIES } from "./styleProperties";
import { XLINK_NAMESPACE } from "./xlinkNamespace";

const SVG_NAMESPACE = "http://www.w3.org/2000/svg";

/**
 * The elements the plain path copies, in their SVG spelling: what diagram renderers draw with. Every one is
 * on DOMPurify's SVG list; anything else sends the document down the full path.
 */
export const PLAIN_SVG_ELEMENTS: ReadonlySet<string> = new Set([
  "a", "circle", "clipPath", "defs", "desc", "ellipse", "g", "image", "line", "linearGradient", "marker", "mask",
  "path", "pattern", "polygon", "polyline", "radialGradient", "rect", "stop", "style", "svg", "symbol", "text",
  "textPath", "title", "tspan",
]);

// Each element's lower-case name and a number that indexes the verdicts kept per name.
const ELEMENT_NUMBERS: ReadonlyMap<string, number> = new Map([...PLAIN_SVG_ELEMENTS].map((name, index) => [name, index]));
const LOWER_CASE_ELEMENTS: readonly string[] = [...PLAIN_SVG_ELEMENTS].map((name) => name.toLowerCase());

/** What the plain path asks of the full sanitiser. Names are given in lower case, as DOMPurify reads them. */
export interface PlainSvgPolicy {
  readonly links: LinkPolicy;
  /**
   * DOMPurify's own verdict on an attribute value (after the hooks' rules) on an element: its checks for
   * values that break out of markup, its attribute list and its address rules.
   */
  readonly isValidAttribute: (tag: string, name: string, value: string) => boolean;
  /**
   * The same verdict for any value without "<", ">" and ":", or undefined for a name whose verdict
   * depends on the value even then.
   */
  readonly verdictWithoutMarkupOrScheme: (tag: string, name: string) => boolean | undefined;
}

/** Thrown inside the scanner when the text leaves the plain subset; sanitizePlainSvg answers null. */
class NotPlain extends Error {}
const NOT_PLAIN = new NotPlain();

function notPlain(): never {
  throw NOT_PLAIN;
}

// Characters XML 1.0 does not allow anywhere, and UTF-16 halves without their partner (looked for only
// where there are halves at all: the simpler search is the quicker one).
const NOT_XML_OR_HALF = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uD800-\uDFFF\uFFFE\uFFFF]/;
const NOT_XML_CHARACTER = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;
const XML_DECLARATION = /<\?xml[ \t\r\n]+version[ \t\r\n]*=[ \t\r\n]*(["'])1\.0\1(?:[ \t\r\n]+encoding[ \t\r\n]*=[ \t\r\n]*(["'])[Uu][Tt][Ff]-8\2)?(?:[ \t\r\n]+standalone[ \t\r\n]*=[ \t\r\n]*(["'])(?:yes|no)\3)?[ \t\r\n]*\?>/y;
// A document type without an internal subset (which could declare entities or default attributes).
const DOCTYPE = /<!DOCTYPE[ \t\r\n]+svg(?:[ \t\r\n]+(?:SYSTEM[ \t\r\n]+(?:"[^"]*"|'[^']*')|PUBLIC[ \t\r\n]+(?:"[^"]*"|'[^']*')[ \t\r\n]+(?:"[^"]*"|'[^']*')))?[ \t\r\n]*>/y;
const CHARACTER_REFERENCE = /^#(?:x([0-9a-fA-F]{1,6})|([0-9]{1,7}))$/;
const LINE_BREAK = /\r\n?/g;
const TAB_OR_NEWLINE = /[\t\n]/g;
const ESCAPED_IN_VALUES = /[&<>"\t\n\r]/;
const ESCAPED_IN_VALUES_ALL = /[&<>"\t\n\r]/g;
const BREAKS_OUT = /[<>]/;

const AMPERSAND = 0x26;
const GREATER = 0x3e;
const LESS = 0x3c;
const SLASH = 0x2f;
const EQUALS = 0x3d;
const QUOTE = 0x22;
const APOSTROPHE = 0x27;
const COLON = 0x3a;
const SPACE = 0x20;
const TAB = 0x09;
const NEWLINE = 0x0a;
const RETURN = 0x0d;

function isXmlCodePoint(code: number): boolean {
  return (
    code === 0x9 || code === 0xa || code === 0xd || (code >= 0x20 && code <= 0xd7ff) ||
    (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff)
  );
}

/** The character a reference stands for; `body` is what stands between "&" and ";". */
function referenceText(body: string): string {
  switch (body) {
    case "amp":
      return "&";
    case "lt":
      return "<";
    case "gt":
      return ">";
    case "quot":
      return '"';
    case "apos":
      return "'";
  }
  const match = CHARACTER_REFERENCE.exec(body) ?? notPlain();
  const code = match[1] !== undefined ? Number.parseInt(match[1], 16) : Number.parseInt(match[2] as string, 10);
  return isXmlCodePoint(code) ? String.fromCodePoint(code) : notPlain();
}

/** Replaces the XML references in text; anything but the five named ones and valid character references is not plain. */
function decodeReferences(text: string): string {
  let ampersand = text.indexOf("&");
  if (ampersand < 0) return text;
  let out = "";
  let from = 0;
  while (ampersand >= 0) {
    const semicolon = text.indexOf(";", ampersand + 1);
    if (semicolon < 0) notPlain();
    out += text.slice(from, ampersand) + referenceText(text.slice(ampersand + 1, semicolon));
    from = semicolon + 1;
    ampersand = text.indexOf("&", from);
  }
  return out + text.slice(from);
}

function escapeText(text: string): string {
  let out = text;
  if (out.includes("&")) out = out.replace(/&/g, "&amp;");
  if (out.includes("<")) out = out.replace(/</g, "&lt;");
  if (out.includes(">")) out = out.replace(/>/g, "&gt;");
  return out;
}

/**
 * Text content as the XML parser reads it and the serialiser writes it back, in one pass: references
 * replaced, line breaks made "\n", "&", "<" and ">" escaped.
 */
function textOut(raw: string): string {
  let out = "";
  let from = 0;
  for (let i = 0; i < raw.length; i++) {
    const code = raw.charCodeAt(i);
    let replacement: string;
    let next = i + 1;
    if (code === AMPERSAND) {
      const semicolon = raw.indexOf(";", next);
      if (semicolon < 0) notPlain();
      const character = referenceText(raw.slice(next, semicolon));
      replacement = character === "&" ? "&amp;" : character === "<" ? "&lt;" : character === ">" ? "&gt;" : character;
      next = semicolon + 1;
    } else if (code === GREATER) {
      // "]]>" may not stand in text.
      if (i >= 2 && raw.charCodeAt(i - 1) === 0x5d && raw.charCodeAt(i - 2) === 0x5d) notPlain();
      replacement = "&gt;";
    } else if (code === RETURN) {
      replacement = "\n";
      if (raw.charCodeAt(next) === NEWLINE) next++;
    } else {
      continue;
    }
    out += raw.slice(from, i) + replacement;
    from = next;
    i = next - 1;
  }
  return from === 0 ? raw : out + raw.slice(from);
}

/** An attribute value as the XML parser reads it: line breaks and tabs become spaces, references are replaced. */
function attributeValueIn(raw: string): string {
  if (raw.includes("<")) notPlain();
  return decodeReferences(raw.replace(LINE_BREAK, "\n").replace(TAB_OR_NEWLINE, " "));
}

const VALUE_ESCAPES: Readonly<Record<string, string>> = {
  "&": "&amp;",
  "<": "&lt;",
  ">": "&gt;",
  '"': "&quot;",
  // As WebKit writes them (others write hexadecimal references).
  "\t": "&#9;",
  "\n": "&#10;",
  "\r": "&#13;",
};

function attributeValueOut(value: string): string {
  return ESCAPED_IN_VALUES.test(value) ? value.replace(ESCAPED_IN_VALUES_ALL, (ch) => VALUE_ESCAPES[ch] as string) : value;
}

function isBlank(code: number): boolean {
  return code === SPACE || code === NEWLINE || code === TAB || code === RETURN;
}

function isNameStart(code: number): boolean {
  const letter = code | 0x20;
  return letter >= 0x61 && letter <= 0x7a;
}

function isNameCharacter(code: number): boolean {
  return isNameStart(code) || (code >= 0x30 && code <= 0x39) || code === 0x2d || code === 0x2e || code === 0x5f;
}

/** Whether String.prototype.trim could remove the character: blanks, controls and anything outside ASCII. */
function mayBeTrimmed(code: number): boolean {
  return code <= SPACE || code >= 0x7f;
}

// What a double-quoted attribute value holds, gathered in one pass over it.
const NEEDS_READING = 1; // a reference, markup, a quote, a tab or a line break: read and written anew
const HAS_COLON = 2;
const MAY_CHANGE_CSS = 4;

// Slots for the names read so far, by a hash of their text; a name whose slot is taken is read anew.
const NAME_TABLE_SIZE = 512;

/** A name as the scanner knows it: its lower-case form and, for an attribute, the rules that concern it. */
interface NameFacts {
  readonly name: string;
  readonly lower: string;
  /** The prefix before ":", or "". */
  readonly prefix: string;
  /** Link, `style` and `value` attributes always take the full rules. */
  readonly fullRules: boolean;
  readonly presentation: boolean;
  /** The policy's verdicts without markup or scheme, by element number, as they are asked for. */
  readonly verdicts: (boolean | undefined | null)[];
}

function factsOf(name: string): NameFacts {
  const lower = name.toLowerCase();
  const colon = name.indexOf(":");
  return {
    name,
    lower,
    prefix: colon < 0 ? "" : name.slice(0, colon),
    fullRules: isLinkAttribute(lower) || lower === "style" || name === "value",
    presentation: ALLOWED_STYLE_PROPERTIES.has(lower),
    verdicts: [],
  };
}

/**
 * Reads the document once, copying the stretches the sanitiser leaves as they are and writing anew what
 * it changes: the prolog and comments go, start tags whose attributes change are rewritten, text is
 * escaped as the serialiser escapes it.
 */
class PlainSvgScanner {
  private readonly text: string;
  private readonly policy: PlainSvgPolicy;
  private readonly hookEvent: AttributeHookEvent = { attrName: "", attrValue: "", keepAttr: true, forceKeepAttr: undefined };
  // Renderers repeat a handful of names thousands of times: each is read once and looked up after.
  private readonly internedNames: (NameFacts | undefined)[] = new Array<NameFacts | undefined>(NAME_TABLE_SIZE).fill(undefined);
  private index = 0;
  private out = "";
  /** Where the stretch not yet written out starts. */
  private copied = 0;
  private hasXlinkDeclaration = false;

  // The start tag just read.
  private tagName = "";
  private tagStart = 0;
  private tagEnd = 0;
  private selfClosing = false;
  /** Whether the tag is written exactly as the serialiser writes it (never the root's, whose declarations move first). */
  private canonical = true;
  private element = 0;
  // Its attributes (other than namespace declarations), the first `attributeCount` of each list.
  private attributeCount = 0;
  private readonly facts: NameFacts[] = [];
  /** Values read already, or null where the value is its double-quoted text, read only when needed. */
  private readonly values: (string | null)[] = [];
  private readonly valueStarts: number[] = [];
  private readonly valueEnds: number[] = [];
  private readonly valueKinds: number[] = [];
  /** Namespace declarations, written `name="value"`; the parser puts them before the other attributes. */
  private declarations: string[] = [];
  // The attributes of the tag just read that stay, the first `keptCount` of each list.
  private keptCount = 0;
  private keptNames: string[] = [];
  /** Each a value, or the index of the attribute whose double-quoted text is the value. */
  private keptValues: (string | number)[] = [];

  constructor(text: string, policy: PlainSvgPolicy) {
    this.text = text;
    this.policy = policy;
  }

  run(): string {
    this.skipProlog();
    this.copied = this.index;
    this.content();
    this.flush(this.index);
    this.skipMisc();
    if (this.index !== this.text.length) notPlain();
    return this.out;
  }

  /** Writes out the stretch up to `end`. */
  private flush(end: number): void {
    if (end > this.copied) this.out += this.text.slice(this.copied, end);
    this.copied = end;
  }

  /** Writes `replacement` instead of the text from `start` to `end`. */
  private replace(start: number, end: number, replacement: string): void {
    this.flush(start);
    this.out += replacement;
    this.copied = end;
  }

  private skipBlanks(): void {
    const text = this.text;
    while (this.index < text.length && isBlank(text.charCodeAt(this.index))) this.index++;
  }

  private startsWith(prefix: string): boolean {
    return this.text.startsWith(prefix, this.index);
  }

  /** Skips the comment at the index; its text must be one an XML parser takes. */
  private skipComment(): void {
    const close = this.text.indexOf("--", this.index + 4);
    if (close < 0 || this.text.charCodeAt(close + 2) !== GREATER) notPlain();
    this.index = close + 3;
  }

  private skipMisc(): void {
    for (;;) {
      this.skipBlanks();
      if (!this.startsWith("<!--")) return;
      this.skipComment();
    }
  }

  private skipProlog(): void {
    if (this.startsWith("<?")) {
      XML_DECLARATION.lastIndex = 0;
      if (!XML_DECLARATION.test(this.text)) notPlain();
      this.index = XML_DECLARATION.lastIndex;
    }
    this.skipMisc();
    if (this.startsWith("<!DOCTYPE")) {
      DOCTYPE.lastIndex = this.index;
      if (!DOCTYPE.test(this.text)) notPlain();
      this.index = DOCTYPE.lastIndex;
      this.skipMisc();
    }
    if (!this.startsWith("<svg")) notPlain();
  }

  /** Reads a name, with one prefix when `qualified`; the same text always gives the same facts. */
  private readName(qualified: boolean): NameFacts {
    const text = this.text;
    const start = this.index;
    if (!isNameStart(text.charCodeAt(start))) notPlain();
    let hash = 0;
    let i = start;
    for (let colons = 0; i < text.length; i++) {
      const code = text.charCodeAt(i);
      if (code === COLON && qualified && colons === 0 && isNameStart(text.charCodeAt(i + 1))) colons++;
      else if (!isNameCharacter(code)) break;
      hash = (Math.imul(hash, 31) + code) | 0;
    }
    this.index = i;
    const length = i - start;
    const slot = (hash + length) & (NAME_TABLE_SIZE - 1);
    const known = this.internedNames[slot];
    if (known !== undefined && known.name.length === length) {
      let same = 0;
      while (same < length && known.name.charCodeAt(same) === text.charCodeAt(start + same)) same++;
      if (same === length) return known;
    }
    const facts = factsOf(text.slice(start, i));
    if (known === undefined) this.internedNames[slot] = facts;
    return facts;
  }

  /** Reads the start tag at the index ("<" included) into the tag fields. */
  private readStartTag(root: boolean): void {
    const text = this.text;
    this.tagStart = this.index;
    this.index++;
    const name = this.readName(false).name;
    const element = ELEMENT_NUMBERS.get(name);
    if (element === undefined || (root && name !== "svg")) notPlain();
    this.tagName = name;
    this.element = element;
    this.attributeCount = 0;
    if (this.declarations.length > 0) this.declarations = [];
    this.canonical = !root;
    for (;;) {
      const before = this.index;
      this.skipBlanks();
      const code = text.charCodeAt(this.index);
      if (code === GREATER || code === SLASH) {
        if (this.index !== before) this.canonical = false;
        this.selfClosing = code === SLASH;
        if (this.selfClosing && text.charCodeAt(++this.index) !== GREATER) notPlain();
        this.tagEnd = ++this.index;
        return;
      }
      if (this.index === before) notPlain();
      if (this.index !== before + 1 || text.charCodeAt(before) !== SPACE) this.canonical = false;
      const attributeName = this.readName(true);
      if (text.charCodeAt(this.index) !== EQUALS) {
        this.canonical = false;
        this.skipBlanks();
        if (text.charCodeAt(this.index) !== EQUALS) notPlain();
      }
      this.index++;
      let quote = text.charCodeAt(this.index);
      if (quote !== QUOTE && quote !== APOSTROPHE) {
        this.canonical = false;
        this.skipBlanks();
        quote = text.charCodeAt(this.index);
        if (quote !== QUOTE && quote !== APOSTROPHE) notPlain();
      }
      const valueStart = this.index + 1;
      let kind = quote === QUOTE ? 0 : NEEDS_READING;
      let i = valueStart;
      for (; i < text.length; i++) {
        const c = text.charCodeAt(i);
        if (c === quote) break;
        if (c === AMPERSAND || c === LESS || c === GREATER || c === QUOTE || c === TAB || c === NEWLINE || c === RETURN) {
          kind |= NEEDS_READING;
        } else if (c === COLON) {
          kind |= HAS_COLON;
        } else if (mayChangeCss(c)) {
          kind |= MAY_CHANGE_CSS;
        }
      }
      if (i >= text.length) notPlain();
      this.index = i + 1;
      // A value that needs reading or writing differently makes the tag one to write anew.
      if (kind & NEEDS_READING) this.canonical = false;
      const value = kind & NEEDS_READING ? attributeValueIn(text.slice(valueStart, i)) : null;
      this.addAttribute(attributeName, value, valueStart, i, kind, root);
    }
  }

  private addAttribute(facts: NameFacts, value: string | null, start: number, end: number, kind: number, root: boolean): void {
    const name = facts.name;
    for (let i = 0; i < this.attributeCount; i++) if ((this.facts[i] as NameFacts).lower === facts.lower) notPlain();
    if (this.isDeclaration(name, facts.prefix, root)) {
      const text = value ?? this.text.slice(start, end);
      if (!(root && ((name === "xmlns" && text === SVG_NAMESPACE) || (name === "xmlns:xlink" && text === XLINK_NAMESPACE)))) notPlain();
      for (const seen of this.declarations) if (seen.startsWith(`${name}=`)) notPlain();
      if (name === "xmlns:xlink") this.hasXlinkDeclaration = true;
      this.declarations.push(`${name}="${text}"`);
    } else {
      const i = this.attributeCount++;
      this.facts[i] = facts;
      this.values[i] = value;
      this.valueStarts[i] = start;
      this.valueEnds[i] = end;
      this.valueKinds[i] = kind;
    }
  }

  /**
   * Namespace declarations and prefixes: the root declares the SVG namespace and may declare XLink; `xml:`
   * and declared `xlink:` attributes are plain. Anything else changes what the names mean and is not plain.
   */
  private isDeclaration(name: string, prefix: string, root: boolean): boolean {
    if (name === "xmlns") return true;
    if (prefix === "") return false;
    if (prefix === "xmlns") {
      if (!root) notPlain();
      return true;
    }
    if (prefix !== "xml" && !(prefix === "xlink" && this.hasXlinkDeclaration)) notPlain();
    return false;
  }

  private valueAt(index: number): string {
    return this.values[index] ?? this.text.slice(this.valueStarts[index], this.valueEnds[index]);
  }

  /**
   * What DOMPurify with the hooks leaves of one attribute: the value trimmed and put through the hooks'
   * rules, then DOMPurify's checks; a link the hooks keep stays as written. Null when it goes.
   */
  private attributeVerdict(tag: string, name: string, lowerName: string, value: string): string | null {
    const trimmed = name === "value" ? value : value.trim();
    if (isLinkAttribute(lowerName)) {
      // The anchor step finds links by their exact names; other spellings take the full path.
      if (name !== lowerName) notPlain();
      if (!keepsLinkAttribute(tag, trimmed, this.policy.links)) return null;
      // DOMPurify checks for markup breaking out even before a hook's keep; a kept link never has any.
      if (BREAKS_OUT.test(value)) notPlain();
      return value;
    }
    const event = this.hookEvent;
    event.attrName = lowerName;
    event.attrValue = trimmed;
    event.keepAttr = true;
    screenAttributeValue(event);
    if (!event.keepAttr || !this.policy.isValidAttribute(tag, lowerName, event.attrValue)) return null;
    return event.attrValue;
  }

  /**
   * The verdict on a double-quoted value that needs no reading, taken without reading it where the rules
   * allow: nothing for the hooks to change (nothing to trim, no CSS the scrubber changes) and no scheme.
   * True keeps the value as it is, false drops it, undefined leaves it to the full rules.
   */
  private quickVerdict(tag: string, element: number, facts: NameFacts, index: number): boolean | undefined {
    const kind = this.valueKinds[index] as number;
    if (facts.fullRules || kind & (NEEDS_READING | HAS_COLON) || (facts.presentation && kind & MAY_CHANGE_CSS)) return undefined;
    const start = this.valueStarts[index] as number;
    const end = this.valueEnds[index] as number;
    if (start === end || mayBeTrimmed(this.text.charCodeAt(start)) || mayBeTrimmed(this.text.charCodeAt(end - 1))) return undefined;
    let verdict = facts.verdicts[element];
    if (verdict === undefined) {
      verdict = this.policy.verdictWithoutMarkupOrScheme(tag, facts.lower) ?? null;
      facts.verdicts[element] = verdict;
    }
    return verdict ?? undefined;
  }

  /**
   * Sanitises the attributes of the start tag just read into the kept ones; true when the tag can be
   * copied as it stands.
   */
  private sanitizeAttributes(): boolean {
    const element = this.element;
    const tag = LOWER_CASE_ELEMENTS[element] as string;
    let unchanged = this.canonical;
    this.keptCount = 0;
    for (let i = 0; i < this.attributeCount; i++) {
      const facts = this.facts[i] as NameFacts;
      const name = facts.name;
      const quick = this.quickVerdict(tag, element, facts, i);
      if (quick !== undefined) {
        if (quick) {
          this.keep(name, this.values[i] ?? i);
        } else {
          unchanged = false;
        }
        continue;
      }
      const original = this.valueAt(i);
      const value = this.attributeVerdict(tag, name, facts.lower, original);
      if (value === null) {
        unchanged = false;
      } else {
        if (value !== original) unchanged = false;
        this.keep(name, value);
      }
    }
    if (tag === "a") {
      this.markAnchor();
      return false;
    }
    return unchanged;
  }

  private keep(name: string, value: string | number): void {
    this.keptNames[this.keptCount] = name;
    this.keptValues[this.keptCount++] = value;
  }

  /** A kept value: its text, or the index of the attribute whose double-quoted text it is. */
  private keptValue(kept: number): string {
    const value = this.keptValues[kept] as string | number;
    return typeof value === "string" ? value : this.valueAt(value);
  }

  /** The anchor step: links trimmed and checked again, the diagram-link mark set or removed. */
  private markAnchor(): void {
    const names: string[] = [];
    const values: string[] = [];
    let linked = false;
    for (let i = 0; i < this.keptCount; i++) {
      const name = this.keptNames[i] as string;
      let value: string | null = this.keptValue(i);
      if (name === "href" || name === "xlink:href") {
        value = keptAnchorLink(value, this.policy.links);
        if (value !== null) linked = true;
      }
      if (value !== null) {
        names.push(name);
        values.push(value);
      }
    }
    if (linked) {
      for (const [name, value] of DIAGRAM_LINK_MARK) {
        const existing = names.indexOf(name);
        if (existing >= 0) {
          values[existing] = value;
        } else {
          names.push(name);
          values.push(value);
        }
      }
    } else {
      const mark = names.indexOf(DIAGRAM_LINK_ATTRIBUTE);
      if (mark >= 0) {
        names.splice(mark, 1);
        values.splice(mark, 1);
      }
    }
    this.keptNames = names;
    this.keptValues = values;
    this.keptCount = names.length;
  }

  /** The sanitised start tag up to where it closes. */
  private openTagText(): string {
    let out = `<${this.tagName}`;
    for (const declaration of this.declarations) out += ` ${declaration}`;
    for (let i = 0; i < this.keptCount; i++) {
      const value = this.keptValues[i] as string | number;
      out += ` ${this.keptNames[i]}="${typeof value === "string" ? attributeValueOut(value) : this.valueAt(value)}"`;
    }
    return out;
  }

  /**
   * Writes the start tag just read: copied when nothing changes, written anew otherwise. An element with
   * nothing inside closes as "/>", as the serialiser writes it, and its end tag is skipped.
   */
  private writeStartTag(): void {
    const unchanged = this.sanitizeAttributes();
    const emptyEnd = this.selfClosing ? -1 : this.emptyElementEnd();
    if (emptyEnd >= 0) {
      if (unchanged) this.replace(this.tagEnd - 1, emptyEnd, "/>");
      else this.replace(this.tagStart, emptyEnd, `${this.openTagText()}/>`);
      this.index = emptyEnd;
      this.selfClosing = true;
    } else if (!unchanged) {
      this.replace(this.tagStart, this.tagEnd, this.openTagText() + (this.selfClosing ? "/>" : ">"));
    }
  }

  /** Where the end tag right after the start tag just read ends, or -1 when something comes between. */
  private emptyElementEnd(): number {
    const text = this.text;
    const name = this.tagName;
    if (!text.startsWith("</", this.tagEnd) || !text.startsWith(name, this.tagEnd + 2)) return -1;
    let i = this.tagEnd + 2 + name.length;
    while (isBlank(text.charCodeAt(i))) i++;
    return text.charCodeAt(i) === GREATER ? i + 1 : -1;
  }

  /** Reads the end tag at the index, which must close `name`; true when it is written as the serialiser writes it. */
  private readEndTag(name: string): boolean {
    const start = this.index;
    this.index += 2 + name.length;
    if (!this.text.startsWith(name, start + 2) || isNameCharacter(this.text.charCodeAt(this.index))) notPlain();
    this.skipBlanks();
    if (this.text.charCodeAt(this.index) !== GREATER) notPlain();
    this.index++;
    return this.index === start + name.length + 3;
  }

  /** The root element with everything inside it. */
  private content(): void {
    const text = this.text;
    this.readStartTag(true);
    if (!this.declarations.some((declaration) => declaration.startsWith("xmlns="))) notPlain();
    const open: string[] = [];
    // Per open element: 1 once it holds an element, 2 once it holds a comment.
    const held: number[] = [];
    this.enter(open, held);
    while (open.length > 0) {
      const start = this.index;
      const next = text.indexOf("<", start);
      if (next < 0) notPlain();
      if (next > start) this.copyText(start, next);
      const code = text.charCodeAt(next + 1);
      const depth = open.length - 1;
      if (code === SLASH) {
        // DOMPurify drops an element whose only content is text and comments when the text reads as
        // markup; comments beside text alone are left to the full path.
        if (held[depth] === 2) notPlain();
        const name = open[depth] as string;
        if (!this.readEndTag(name)) this.replace(next, this.index, `</${name}>`);
        open.pop();
        held.pop();
      } else if (code === 0x21 /* ! */) {
        if (!this.startsWith("<!--")) notPlain();
        this.skipComment();
        this.replace(next, this.index, "");
        held[depth] = (held[depth] as number) | 2;
      } else {
        held[depth] = (held[depth] as number) | 1;
        this.readStartTag(false);
        this.enter(open, held);
      }
    }
  }

  /** Writes the start tag just read; an element left open is pushed, a style sheet is read whole. */
  private enter(open: string[], held: number[]): void {
    if (this.tagName === "style") {
      this.styleSheet();
      return;
    }
    this.writeStartTag();
    if (this.selfClosing) return;
    open.push(this.tagName);
    held.push(0);
  }

  /** Text from `start` to `end`, copied unless the serialiser writes it differently. */
  private copyText(start: number, end: number): void {
    const text = this.text;
    this.index = end;
    for (let i = start; i < end; i++) {
      const c = text.charCodeAt(i);
      if (c === AMPERSAND || c === GREATER || c === RETURN) {
        this.replace(start, end, textOut(text.slice(start, end)));
        return;
      }
    }
  }

  /** A style sheet: text only, scrubbed as the element hook scrubs it, and written anew. */
  private styleSheet(): void {
    const text = this.text;
    const start = this.tagStart;
    this.sanitizeAttributes();
    const tag = this.openTagText();
    let css = "";
    if (!this.selfClosing) {
      const close = text.indexOf("<", this.index);
      if (close < 0 || text.charCodeAt(close + 1) !== SLASH) notPlain();
      const raw = text.slice(this.index, close);
      if (raw.includes("]]>")) notPlain();
      css = scrubCss(decodeReferences(raw.replace(LINE_BREAK, "\n")));
      this.index = close;
      this.readEndTag("style");
    }
    this.replace(start, this.index, css ? `${tag}>${escapeText(css)}</style>` : `${tag}/>`);
  }
}

/**
 * Sanitises SVG that keeps to the plain subset renderers write (XML with the SVG elements diagrams draw
 * with, no entities of its own, no foreign namespaces, processing instructions or CDATA) straight from the
 * text, as the full path would: the same elements, attributes and values, written as WebKit's serialiser
 * writes them. Null for anything outside the subset, which then takes the full path.
 */
export function sanitizePlainSvg(svg: string, policy: PlainSvgPolicy): string | null {
  if (NOT_XML_OR_HALF.test(svg) && NOT_XML_CHARACTER.test(svg)) return null;
  try {
    return new PlainSvgScanner(svg, policy).run();
  } catch (failure) {
    if (failure instanceof NotPlain) return null;
    throw failure;
  }
}
