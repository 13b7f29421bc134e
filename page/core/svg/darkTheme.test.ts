import { describe, expect, it } from "vitest";
import { markDarkTheme, recolorForDark } from "./darkTheme";

describe("markDarkTheme", () => {
  it("marks the root element for the dark theme", () => {
    expect(markDarkTheme('<svg width="1"><g/></svg>', "dark")).toBe('<svg data-diagram-theme="dark" width="1"><g/></svg>');
  });

  it.each([
    ["a light theme", '<svg width="1"/>', "light"],
    ["no theme", '<svg width="1"/>', undefined],
    ["an SVG already marked", '<svg DATA-DIAGRAM-THEME = "dark"/>', "dark"],
    ["no root tag", "<g/>", "dark"],
  ])("leaves the text unchanged for %s", (_case, svg, theme) => {
    expect(markDarkTheme(svg, theme)).toBe(svg);
  });
});

describe("recolorForDark", () => {
  it("swaps black ink and white paper, keeping each quote, and marks the SVG", () => {
    const svg = `<svg><rect fill="black" stroke='#FFF'/><path fill="#000000" stroke="White"/><circle fill='#000' stroke="#ffffff"/></svg>`;
    expect(recolorForDark(svg, "dark")).toBe(
      `<svg data-diagram-theme="dark"><rect fill="#e2e8f0" stroke='#0f172a'/><path fill="#e2e8f0" stroke="#0f172a"/><circle fill='#e2e8f0' stroke="#0f172a"/></svg>`,
    );
  });

  it("changes nothing on a second call", () => {
    const once = recolorForDark('<svg><rect fill="black"/><rect fill="white"/></svg>', "dark");
    expect(recolorForDark(once, "dark")).toBe(once);
  });

  it.each([
    ["other colours", '<rect fill="#111" stroke="red"/>'],
    ["colours inside styles", '<rect style="fill:black;stroke:white"/>'],
    ["blanks around =", '<rect fill = "black"/>'],
    ["mismatched quotes", `<rect fill="black'/>`],
    ["other attributes", '<rect stop-color="black" data-fill="white"/>'],
    ["longer values", '<rect fill="blackish" stroke="#0000"/>'],
  ])("leaves %s alone", (_case, body) => {
    expect(recolorForDark(`<svg>${body}</svg>`, "dark")).toBe(`<svg data-diagram-theme="dark">${body}</svg>`);
  });

  it.each([
    ["a light theme", '<svg><rect fill="black"/></svg>', "light"],
    ["an SVG already marked", '<svg data-diagram-theme="dark"><rect fill="black"/></svg>', "dark"],
  ])("leaves the text unchanged for %s", (_case, svg, theme) => {
    expect(recolorForDark(svg, theme)).toBe(svg);
  });
});
