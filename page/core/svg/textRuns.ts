/**
 * Keeps a picture's text cheap for WebKit to lay out. WebKit lays out one run of SVG text (one text node)
 * in a time that grows with the square of its length, while the same characters in short pieces take a
 * time that grows with their number. bench/insert.mjs prints the figures; main-thread time to show one
 * Graphviz label in the preview, WebKitGTK 2.50 on this 2-core machine with a load average of about 6
 * (any change to the pane costs some 50 ms there itself):
 *
 *   characters in the label           250     500   1,000   2,000   200,000
 *   as one run (as rendered)         54 ms   77 ms  156 ms  463 ms  ~1.5 h by the square law
 *                                                                   (5,000: 3.5 s; 20,000: over 60 s)
 *   as an <img> of the same SVG     113 ms  150 ms  264 ms  560 ms  longer still (5,000: 7.4 s): the
 *                                                                   image's text is laid out on the
 *                                                                   same thread
 *   as shown here                    51 ms   55 ms   58 ms   58 ms   60 ms (cut at 1,000)
 *
 * So a run longer than PIECE_LENGTH characters is shown as <tspan> pieces, which WebKit places where it
 * places the run (a piece of 100 costs no more than a short label), and a run longer than RUN_LIMIT is cut
 * there and ends in "…". Ordinary pictures have no run that long and are shown exactly as rendered.
 */

export const PIECE_LENGTH = 100;
export const RUN_LIMIT = 1000;
const ELLIPSIS = "…";

export interface ShownText {
  /** The SVG to show: the renderer's own text when no run was too long. */
  readonly svg: string;
  /** Some label was longer than RUN_LIMIT and is shown cut short. */
  readonly cut: boolean;
}

// A run of raw text long enough that it may hold more than PIECE_LENGTH characters.
const LONG_RAW_RUN = new RegExp(`>[^<]{${PIECE_LENGTH + 1},}`);
const TEXT_START = /<text\b[^>]*>/g;
const TEXT_END = "</text>";
const TAG = /(<[^>]*>)/;
// One character as the reader sees it: an entity, a surrogate pair, or one code unit.
const CHARACTER = /&(?:#\d+|#x[\da-fA-F]+|[A-Za-z][\dA-Za-z]*);|[\uD800-\uDBFF][\uDC00-\uDFFF]|[^]/g;
const COMBINING = /^\p{M}/u;
const SPACE = /^\s$/;

/** The run's characters, at most `limit` + 1 of them (enough to tell whether it is longer than `limit`). */
function charactersOf(run: string, limit: number): string[] {
  const characters: string[] = [];
  CHARACTER.lastIndex = 0;
  for (let match = CHARACTER.exec(run); match && characters.length <= limit; match = CHARACTER.exec(run)) {
    characters.push(match[0]);
  }
  return characters;
}

/** Where the piece starting at `start` ends: after a space in its second half, else before no combining mark. */
function pieceEnd(characters: readonly string[], start: number): number {
  const end = start + PIECE_LENGTH;
  if (end >= characters.length) return characters.length;
  for (let at = end; at > start + PIECE_LENGTH / 2; at -= 1) {
    if (SPACE.test(characters[at - 1] ?? "")) return at;
  }
  let at = end;
  while (at < characters.length && COMBINING.test(characters[at] ?? "")) at += 1;
  return at;
}

function inPieces(characters: readonly string[]): string {
  const pieces: string[] = [];
  for (let start = 0; start < characters.length; ) {
    const end = pieceEnd(characters, start);
    pieces.push(`<tspan>${characters.slice(start, end).join("")}</tspan>`);
    start = end;
  }
  return pieces.join("");
}

/** The content of one <text> element with its long runs in pieces and its overlong runs cut. */
function boundTextContent(content: string): ShownText {
  let cut = false;
  const parts = content.split(TAG);
  for (let index = 0; index < parts.length; index += 2) {
    const run = parts[index] ?? "";
    const openedBy = parts[index - 1] ?? "";
    if (run.length <= PIECE_LENGTH || /^<(?:title|desc)\b/.test(openedBy)) continue;
    const characters = charactersOf(run, RUN_LIMIT);
    if (characters.length <= PIECE_LENGTH) continue;
    if (characters.length > RUN_LIMIT) {
      characters.length = RUN_LIMIT;
      characters.push(ELLIPSIS);
      cut = true;
    }
    parts[index] = inPieces(characters);
  }
  return { svg: parts.join(""), cut };
}

/** The SVG as the preview shows it; the same string when none of its text runs is longer than PIECE_LENGTH. */
export function boundTextRuns(svg: string): ShownText {
  if (!LONG_RAW_RUN.test(svg)) return { svg, cut: false };
  const out: string[] = [];
  let cut = false;
  let copied = 0;
  TEXT_START.lastIndex = 0;
  for (let start = TEXT_START.exec(svg); start; start = TEXT_START.exec(svg)) {
    if (start[0].endsWith("/>")) continue;
    const contentStart = TEXT_START.lastIndex;
    const contentEnd = svg.indexOf(TEXT_END, contentStart);
    if (contentEnd < 0) break;
    TEXT_START.lastIndex = contentEnd;
    const content = svg.slice(contentStart, contentEnd);
    if (!LONG_RAW_RUN.test(`>${content}`)) continue;
    const bounded = boundTextContent(content);
    out.push(svg.slice(copied, contentStart), bounded.svg);
    copied = contentEnd;
    cut ||= bounded.cut;
  }
  if (copied === 0) return { svg, cut: false };
  out.push(svg.slice(copied));
  return { svg: out.join(""), cut };
}
