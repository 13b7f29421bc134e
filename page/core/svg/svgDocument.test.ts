// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { assertSvgDocument } from "./svgDocument";

const NOT_SVG = "Renderer did not return an SVG document.";
const MALFORMED = "Renderer returned malformed SVG.";
const SVG_NS = 'xmlns="http://www.w3.org/2000/svg"';

describe("assertSvgDocument", () => {
  it.each([
    ["nothing at all", "", NOT_SVG],
    ["an error text", "Error: syntax error in line 3", NOT_SVG],
    ["an element merely starting with svg", "<svgfoo/>", NOT_SVG],
    ["an HTML document", `<!DOCTYPE html><HTML><body><svg ${SVG_NS}/></body></HTML>`, NOT_SVG],
    ["an unclosed element", `<svg ${SVG_NS}><g></svg>`, MALFORMED],
    ["a repeated root attribute", `<svg ${SVG_NS} width="1" width="2"/>`, MALFORMED],
    ["an undeclared prefix", `<svg ${SVG_NS}><use xlink:href="#a"/></svg>`, MALFORMED],
    ["another root element", `<g ${SVG_NS}><svg/></g>`, MALFORMED],
  ])("refuses %s", (_case, svg, message) => {
    expect(() => assertSvgDocument(svg)).toThrow(new TypeError(message));
  });

  it.each([
    ["a plain SVG", `<svg ${SVG_NS} viewBox="0 0 1 1"><rect width="1" height="1"/></svg>`],
    [
      "an SVG with a prolog and comments",
      `<?xml version="1.0" encoding="UTF-8" standalone="no"?>\n<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">\n<!-- G -->\n<svg ${SVG_NS}/>`,
    ],
    ["an upper-case root", `<SVG xmlns="http://www.w3.org/2000/svg"/>`],
  ])("accepts %s", (_case, svg) => {
    expect(() => assertSvgDocument(svg)).not.toThrow();
  });
});
