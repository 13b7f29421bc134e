import { describe, expect, it } from "vitest";
import { boundTextRuns, PIECE_LENGTH, RUN_LIMIT } from "./textRuns";

const svg = (body: string) => `<svg xmlns="http://www.w3.org/2000/svg" width="90pt" height="40pt">${body}</svg>`;
const label = (text: string) => `<text text-anchor="middle" x="45" y="20" font-family="Times,serif">${text}</text>`;
/** The text of every piece the label was put in. */
const pieces = (shown: string) => [...shown.matchAll(/<tspan>([^<]*)<\/tspan>/g)].map((match) => match[1]);
const x = (count: number) => "x".repeat(count);

describe("pictures shown as the renderer wrote them", () => {
  it.each([
    ["short labels", svg(label("Editor") + label("Renderer"))],
    ["a label of exactly the piece length", svg(label(x(PIECE_LENGTH)))],
    ["a long style sheet and a long title outside any text", svg(`<style>${".n{fill:red}".repeat(50)}</style><title>${x(500)}</title>${label("a")}`)],
    ["a long title inside a text", svg(`<text><title>${x(500)}</title>a</text>`)],
    ["entities that make a short label long to read", svg(label("&amp;".repeat(PIECE_LENGTH)))],
    ["an empty text element written short", svg(`<text x="1"/>${x(500)}`)],
  ])("%s: the same string, nothing cut", (_name, picture) => {
    const shown = boundTextRuns(picture);
    expect(shown.svg).toBe(picture);
    expect(shown.cut).toBe(false);
  });
});

describe("long labels", () => {
  it("puts a label longer than a piece into pieces with the same characters, in the same text element", () => {
    const text = x(250);
    const shown = boundTextRuns(svg(label(text)));
    expect(pieces(shown.svg)).toEqual([x(100), x(100), x(50)]);
    expect(shown.svg).toBe(svg(label(pieces(shown.svg).map((piece) => `<tspan>${piece}</tspan>`).join(""))));
    expect(shown.cut).toBe(false);
  });

  it.each<[string, string, string[]]>([
    ["after a space in the second half of a piece", `${x(70)} ${x(70)} ${x(150)}`, [`${x(70)} `, `${x(70)} `, x(100), x(50)]],
    ["at the piece length when the only space is in its first half", `${x(30)} ${x(200)}`, [`${x(30)} ${x(69)}`, x(100), x(31)]],
  ])("breaks %s", (_name, text, expected) => {
    expect(pieces(boundTextRuns(svg(label(text))).svg)).toEqual(expected);
  });

  it.each([
    ["an entity", `${x(99)}&amp;${x(10)}`, `${x(99)}&amp;`],
    ["a surrogate pair", `${x(99)}😀${x(10)}`, `${x(99)}😀`],
    ["a run of combining marks", `${x(100)}\u0301\u0301${x(10)}`, `${x(100)}\u0301\u0301`],
  ])("never breaks inside %s", (_name, text, firstPiece) => {
    const shown = pieces(boundTextRuns(svg(label(text))).svg);
    expect(shown).toEqual([firstPiece, x(10)]);
  });

  it("cuts a label longer than the limit there, ending it in an ellipsis, and says so", () => {
    const shown = boundTextRuns(svg(label(x(200000))));
    expect(pieces(shown.svg).join("")).toBe(`${x(RUN_LIMIT)}…`);
    expect(shown.cut).toBe(true);
    expect(shown.svg.length).toBeLessThan(2 * RUN_LIMIT);
  });

  it("keeps a label of exactly the limit whole", () => {
    const shown = boundTextRuns(svg(label(x(RUN_LIMIT))));
    expect(pieces(shown.svg).join("")).toBe(x(RUN_LIMIT));
    expect(shown.cut).toBe(false);
  });

  it("puts a long run on a path into pieces on that path", () => {
    const shown = boundTextRuns(svg(`<text><textPath href="#edge">${x(150)}</textPath></text>`));
    expect(shown.svg).toBe(svg(`<text><textPath href="#edge"><tspan>${x(100)}</tspan><tspan>${x(50)}</tspan></textPath></text>`));
  });

  it("handles runs inside tspans, between them and in several text elements, leaving the rest alone", () => {
    const picture = svg(
      `<g><a href="https://example.org/">` +
        `<text x="1"><tspan x="1" dy="1">${x(150)}</tspan>${x(120)}<tspan>short</tspan></text></a>` +
        `<rect width="5" height="5"/>${label("plain")}${label(x(RUN_LIMIT + 1))}</g>`,
    );
    const shown = boundTextRuns(picture);
    expect(pieces(shown.svg)).toEqual([x(100), x(50), x(100), x(20), "short", ...Array.from({ length: 10 }, () => x(100)), "…"]);
    expect(shown.svg).toContain('<g><a href="https://example.org/"><text x="1"><tspan x="1" dy="1"><tspan>');
    expect(shown.svg).toContain(`<rect width="5" height="5"/>${label("plain")}`);
    expect(shown.cut).toBe(true);
  });
});
