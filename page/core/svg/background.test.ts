import { describe, expect, it } from "vitest";
import { applyPaletteCanvas, applyPreviewBackground, hasBackgroundMarker } from "./background";
import { applyGraphvizBackground } from "./graphvizBackground";

const rect = (marker: string, colour: string) =>
  `<rect data-diagram-background="${marker}" width="100%" height="100%" fill="${colour}" pointer-events="none"/>`;

describe("hasBackgroundMarker", () => {
  it.each([
    ['<svg data-diagram-background="gray"><g/></svg>', true],
    ['<svg><rect width="1" DATA-DIAGRAM-BACKGROUND = "palette"/></svg>', true],
    ["<svg><g data-diagram-background='x'/></svg>", false],
    ['<svg><rect data-diagram-backgrounds="x"/></svg>', false],
    ['<svg><rect width="1"/></svg>', false],
  ])("%s: %s", (svg, marked) => {
    expect(hasBackgroundMarker(svg)).toBe(marked);
  });
});

describe("background rectangle", () => {
  it.each([
    ["dark", "#0b1220"],
    ["black", "#000000"],
    ["white", "#ffffff"],
    ["gray", "#6b7280"],
  ])("paints the %s preview background beneath everything", (name, colour) => {
    expect(applyPreviewBackground('<svg viewBox="0 0 1 1"><g/></svg>', name)).toBe(`<svg viewBox="0 0 1 1">${rect(name, colour)}<g/></svg>`);
  });

  it("paints the palette canvas", () => {
    expect(applyPaletteCanvas("<svg><g/></svg>", "#fdf6e3")).toBe(`<svg>${rect("palette", "#fdf6e3")}<g/></svg>`);
  });

  it("is inserted only once when both the preview and the palette steps run", () => {
    const once = applyPaletteCanvas("<svg><g/></svg>", "#fdf6e3");
    expect(applyPreviewBackground(once, "dark")).toBe(once);
    expect(applyPaletteCanvas(applyPreviewBackground("<svg><g/></svg>", "dark"), "#fdf6e3")).toBe(`<svg>${rect("dark", "#0b1220")}<g/></svg>`);
  });

  it.each([
    ["a self-closing root", '<svg width="1"/>', "dark"],
    ["no root tag", "<g/>", "dark"],
    ["no name", "<svg><g/></svg>", undefined],
    ["a name outside the four", "<svg><g/></svg>", "sepia"],
    ["a name inherited from objects", "<svg><g/></svg>", "toString"],
  ])("adds nothing to %s", (_case, svg, name) => {
    expect(applyPreviewBackground(svg, name)).toBe(svg);
  });

  it.each([[undefined], [""]])("adds no palette canvas for colour %j", (colour) => {
    expect(applyPaletteCanvas("<svg><g/></svg>", colour)).toBe("<svg><g/></svg>");
  });

  it("escapes a colour that would break the attribute", () => {
    expect(applyPaletteCanvas("<svg><g/></svg>", '"/><script/>')).toBe(`<svg>${rect("palette", "&quot;/&gt;&lt;script/&gt;")}<g/></svg>`);
  });
});

describe("applyGraphvizBackground", () => {
  const graph = (root: string, body: string) =>
    `<svg${root} width="62pt"><g id="graph0" class="graph" transform="translate(4 40)"><title>G</title>${body}</g></svg>`;

  it("recolours Graphviz's own background polygon and marks the root", () => {
    const svg = graph("", `<polygon fill="white" stroke="none" points="-4,4 -4,-40 58,-40 58,4 -4,4"/><g id="node1"><polygon fill="white" points="1,1"/></g>`);
    expect(applyGraphvizBackground(svg, "dark")).toBe(
      graph(' data-diagram-background="dark"', `<polygon fill="#0b1220" stroke="none" points="-4,4 -4,-40 58,-40 58,4 -4,4"/><g id="node1"><polygon fill="white" points="1,1"/></g>`),
    );
  });

  it("finds the group by id in either quotes and the first polygon that has a fill", () => {
    const svg = "<svg><polygon fill='red'/><g class='graph' ID = 'graph0'><polygon points='0,0'/><polygon points='1,1' FILL='#fff'/></g></svg>";
    expect(applyGraphvizBackground(svg, "gray")).toBe(
      "<svg data-diagram-background=\"gray\"><polygon fill='red'/><g class='graph' ID = 'graph0'><polygon points='0,0'/><polygon points='1,1' FILL='#6b7280'/></g></svg>",
    );
  });

  it.each([
    ["no graph group", "<svg><g id='graph1'><polygon fill='white'/></g></svg>"],
    ["no filled polygon after the group", "<svg><polygon fill='white'/><g id='graph0'><polygon points='0,0'/></g></svg>"],
  ])("falls back to the background rectangle with %s", (_case, svg) => {
    expect(applyGraphvizBackground(svg, "black")).toBe(applyPreviewBackground(svg, "black"));
    expect(applyGraphvizBackground(svg, "black")).not.toBe(svg);
  });

  it("leaves an SVG alone once it has its background", () => {
    const once = applyGraphvizBackground(graph("", '<polygon fill="white"/>'), "dark");
    expect(applyGraphvizBackground(once, "white")).toBe(once);
    expect(applyPreviewBackground(once, "white")).toBe(once);
  });

  it.each([[undefined], ["sepia"]])("does nothing for background %j", (name) => {
    const svg = graph("", '<polygon fill="white"/>');
    expect(applyGraphvizBackground(svg, name)).toBe(svg);
  });
});
