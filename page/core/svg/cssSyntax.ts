// Low-level readers over CSS text shared by the scrubber and the declaration filter. Every reader takes
// the text and a start index and returns where it stopped, so callers can walk the text without copying.

export function isCssBlank(ch: string | undefined): boolean {
  return ch === "\t" || ch === "\n" || ch === "\f" || ch === "\r" || ch === " ";
}

function isNewline(ch: string | undefined): boolean {
  return ch === "\n" || ch === "\r" || ch === "\f";
}

function isHexDigit(ch: string | undefined): boolean {
  if (ch === undefined || ch.length !== 1) return false;
  const code = ch.charCodeAt(0);
  const letter = code | 0x20;
  return (code >= 0x30 && code <= 0x39) || (letter >= 0x61 && letter <= 0x66);
}

function isIdentifierChar(ch: string): boolean {
  const code = ch.charCodeAt(0);
  if (code >= 0x80 || code === 0x2d || code === 0x5f) return true;
  const letter = code | 0x20;
  return (code >= 0x30 && code <= 0x39) || (letter >= 0x61 && letter <= 0x7a);
}

function asciiLowerCase(text: string): string {
  return text.replace(/[A-Z]+/g, (letters) => letters.toLowerCase());
}

/** Decodes the escape whose backslash is at `start`. */
export function readEscape(text: string, start: number): { char: string; end: number } {
  let i = start + 1;
  if (i >= text.length) return { char: "", end: i };
  let hex = "";
  while (hex.length < 6 && isHexDigit(text[i])) hex += text[i++];
  if (hex) {
    if (isCssBlank(text[i])) i++;
    const codePoint = Number.parseInt(hex, 16);
    return { char: codePoint === 0 || codePoint > 0x10ffff ? "\uFFFD" : String.fromCodePoint(codePoint), end: i };
  }
  const char = String.fromCodePoint(text.codePointAt(i) ?? 0xfffd);
  return { char, end: i + char.length };
}

/**
 * Reads the identifier starting at `start`, escapes decoded and ASCII letters lower-cased. Returns null
 * when no identifier starts there. Reading stops early once the name is longer than `limit`, which is
 * enough for callers that only compare against short names and keeps the walk linear.
 */
export function readIdentifier(text: string, start: number, limit = Infinity): { name: string; end: number } | null {
  let name = "";
  let i = start;
  while (i < text.length && name.length <= limit) {
    const ch = text[i] as string;
    if (ch === "\\") {
      const escape = readEscape(text, i);
      name += escape.char;
      i = escape.end;
    } else if (isIdentifierChar(ch)) {
      name += ch;
      i++;
    } else {
      break;
    }
  }
  return i === start ? null : { name: asciiLowerCase(name), end: i };
}

/**
 * Returns the index just after the quoted string opening at `start`. Escapes are honoured; an unescaped
 * line break ends the string before it, as it does for a CSS parser, so text after a broken string is
 * never mistaken for string content. An unterminated string runs to the end.
 */
export function skipString(text: string, start: number): number {
  const quote = text[start];
  let i = start + 1;
  while (i < text.length) {
    const ch = text[i];
    if (ch === "\\") i += 2;
    else if (ch === quote) return i + 1;
    else if (isNewline(ch)) return i;
    else i++;
  }
  return text.length;
}

/** Returns the index just after the comment opening at `start`, or -1 when it is never closed. */
export function skipComment(text: string, start: number): number {
  const close = text.indexOf("*/", start + 2);
  return close < 0 ? -1 : close + 2;
}

export function startsComment(text: string, index: number): boolean {
  return text[index] === "/" && text[index + 1] === "*";
}

export function isQuote(ch: string | undefined): boolean {
  return ch === '"' || ch === "'";
}

/** Skips blanks and comments; an unterminated comment skips to the end. */
export function skipBlanksAndComments(text: string, start: number): number {
  let i = start;
  while (i < text.length) {
    if (isCssBlank(text[i])) i++;
    else if (startsComment(text, i)) {
      const end = skipComment(text, i);
      if (end < 0) return text.length;
      i = end;
    } else break;
  }
  return i;
}

/**
 * Returns the index just after the ")" that closes the "(" at `open`, counting nested parentheses and
 * skipping strings, comments and escapes; -1 when it is never closed.
 */
export function skipParenthesized(text: string, open: number): number {
  let depth = 0;
  let i = open;
  while (i < text.length) {
    const ch = text[i];
    if (isQuote(ch)) i = skipString(text, i);
    else if (startsComment(text, i)) {
      i = skipComment(text, i);
      if (i < 0) return -1;
    } else if (ch === "\\") i += 2;
    else {
      if (ch === "(") depth++;
      else if (ch === ")" && --depth === 0) return i + 1;
      i++;
    }
  }
  return -1;
}

/**
 * Index of the first ";" at or after `start` that is outside strings, comments and parentheses, or -1.
 * An unterminated comment hides everything after it.
 */
export function findTopLevelSemicolon(text: string, start: number): number {
  let depth = 0;
  let i = start;
  while (i < text.length) {
    const ch = text[i];
    if (isQuote(ch)) i = skipString(text, i);
    else if (startsComment(text, i)) {
      i = skipComment(text, i);
      if (i < 0) return -1;
    } else if (ch === "\\") i += 2;
    else {
      if (ch === "(") depth++;
      else if (ch === ")" && depth > 0) depth--;
      else if (ch === ";" && depth === 0) return i;
      i++;
    }
  }
  return -1;
}

export function trimBlanks(text: string): string {
  let start = 0;
  let end = text.length;
  while (start < end && isCssBlank(text[start])) start++;
  while (end > start && isCssBlank(text[end - 1])) end--;
  return text.slice(start, end);
}

export function decodeEscapes(text: string): string {
  let out = "";
  let i = 0;
  while (i < text.length) {
    if (text[i] === "\\") {
      const escape = readEscape(text, i);
      out += escape.char;
      i = escape.end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

export function removeComments(text: string): string {
  let out = "";
  let i = 0;
  while (i < text.length) {
    if (startsComment(text, i)) {
      const end = skipComment(text, i);
      if (end < 0) break;
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}
