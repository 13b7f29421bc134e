// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { showSvgIn, SVG_NAMESPACE } from "./showSvg";

// Tags at which the HTML parser leaves an SVG and builds HTML in the page.
const BREAKOUTS = [
  `<font color="red"><text>font</text></font>`,
  `<img src="x.png"/>`,
  `<p>paragraph</p>`,
  `<b>bold</b>`,
  `<style>text { fill: red }</style>`,
  `<title>title</title>`,
  `<a href="https://example.org/"><text>link</text></a>`,
];
const picture = `<svg xmlns="${SVG_NAMESPACE}" viewBox="0 0 10 10">${BREAKOUTS.join("")}<rect width="1" height="1"/></svg>`;

describe("showing a picture as SVG nodes", () => {
  it("keeps every element an SVG element where the HTML parser would have built HTML", () => {
    const byHtml = document.createElement("div");
    byHtml.innerHTML = picture;
    const htmlElements = (container: Element) => [...container.querySelectorAll("*")].filter((element) => element.namespaceURI !== SVG_NAMESPACE).map((element) => element.localName);
    expect(htmlElements(byHtml)).toEqual(expect.arrayContaining(["font", "img", "p", "b"]));

    const sheet = document.createElement("div");
    const root = showSvgIn(sheet, picture);
    expect(root?.parentElement).toBe(sheet);
    expect(htmlElements(sheet)).toEqual([]);
    // The root, the seven tags, the two texts inside them and the rectangle: nothing lost either.
    expect(sheet.querySelectorAll("*")).toHaveLength(11);
    expect(sheet.querySelector("rect")?.namespaceURI).toBe(SVG_NAMESPACE);
  });

  it.each([
    ["an empty text", ""],
    ["text that is not XML", "<svg><g></svg>"],
    ["another document", `<html xmlns="http://www.w3.org/1999/xhtml"><body/></html>`],
  ])("leaves the container empty for %s", (_what, text) => {
    const sheet = document.createElement("div");
    sheet.append(document.createElement("span"));
    expect(showSvgIn(sheet, text)).toBeNull();
    expect(sheet.childNodes).toHaveLength(0);
  });

  it("reads a root written without its namespace as SVG", () => {
    const sheet = document.createElement("div");
    const root = showSvgIn(sheet, "<svg><text>plain</text></svg>");
    expect([root?.namespaceURI, sheet.querySelector("text")?.namespaceURI, sheet.textContent]).toEqual([SVG_NAMESPACE, SVG_NAMESPACE, "plain"]);
  });
});
