import {
  decodeEscapes,
  findTopLevelSemicolon,
  isQuote,
  readIdentifier,
  removeComments,
  skipBlanksAndComments,
  skipComment,
  skipParenthesized,
  skipString,
  startsComment,
  trimBlanks,
} from "./cssSyntax";

// Functions whose argument is an address the engine would load. `src()` is the string form of `url()`.
const ADDRESS_FUNCTIONS = new Set(["url", "src"]);
// `image-set()` loads the addresses written as plain strings among its arguments, so it is never kept.
const IMAGE_SET = "image-set";
const LONGEST_NAME = IMAGE_SET.length;
// Only a comment ("/"), an at-rule ("@") or a function call ("(") can make the scrubber change text.
const MAY_CHANGE = /[/@(]/;

/** Whether the character (a UTF-16 code) is one without which scrubCss returns text unchanged. */
export function mayChangeCss(code: number): boolean {
  return code === 0x2f || code === 0x40 || code === 0x28;
}

// Embedded fonts (D2 writes its own faces into the picture as @font-face rules with data addresses). They
// load nothing from outside, and without them D2's labels are drawn in a fallback face that does not fit
// the boxes D2 measured for its own font.
const EMBEDDED_FONT = /^data:(?:font\/(?:woff2?|ttf|otf|sfnt)|application\/(?:x-)?font-(?:woff2?|ttf|otf|sfnt))[;,]/i;

/**
 * An address argument is kept when it points inside the document or is an embedded raster picture or
 * font.
 */
export function isAllowedUrlArgument(argument: string): boolean {
  let text = trimBlanks(argument);
  const first = text[0];
  if (text.length >= 2 && isQuote(first) && text.endsWith(first as string)) text = text.slice(1, -1);
  text = trimBlanks(removeComments(decodeEscapes(text)));
  return text.startsWith("#") || /^data:image\/(?:png|jpeg|gif|webp)[;,]/i.test(text) || EMBEDDED_FONT.test(text);
}

/**
 * Copies CSS text with every import rule removed and every function call that would load an outside
 * resource replaced by "none". The text is walked token by token so that strings, comments and escaped
 * names are read the way a CSS parser reads them; a name is looked for at every position, so a call whose
 * name ends a longer word is caught as well.
 */
export function scrubCss(text: string): string {
  if (!MAY_CHANGE.test(text)) return text;
  let out = "";
  let i = 0;
  while (i < text.length) {
    const ch = text[i];

    if (isQuote(ch)) {
      const end = skipString(text, i);
      out += text.slice(i, end);
      i = end;
      continue;
    }

    if (startsComment(text, i)) {
      const end = skipComment(text, i);
      if (end < 0) break;
      out += text.slice(i, end);
      i = end;
      continue;
    }

    if (ch === "@" && readIdentifier(text, i + 1, LONGEST_NAME)?.name === "import") {
      const semicolon = findTopLevelSemicolon(text, i);
      if (semicolon < 0) break;
      i = semicolon + 1;
      continue;
    }

    const name = readIdentifier(text, i, LONGEST_NAME);
    if (name && (ADDRESS_FUNCTIONS.has(name.name) || name.name === IMAGE_SET)) {
      const open = skipBlanksAndComments(text, name.end);
      if (text[open] === "(") {
        const end = skipParenthesized(text, open);
        if (end < 0) {
          out += "none";
          break;
        }
        const keep = name.name !== IMAGE_SET && isAllowedUrlArgument(text.slice(open + 1, end - 1));
        out += keep ? text.slice(i, end) : "none";
        i = end;
        continue;
      }
    }

    if (ch === "\\") {
      // An escaped character belongs to a name: never let it open a string or a comment.
      out += text.slice(i, i + 2);
      i += 2;
      continue;
    }

    out += ch;
    i++;
  }
  return out;
}
