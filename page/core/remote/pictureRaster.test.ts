import { describe, expect, it } from "vitest";
import { isRasterRequest, pictureSize, rasterSize, sizedForRaster } from "./pictureRaster";

describe("the bitmap of a large picture", () => {
  it.each([
    ["the view box when the size is a percentage (Mermaid)", `<svg width="100%" style="max-width: 812px;" viewBox="0 0 812 4000">`, { width: 812, height: 4000 }],
    ["width and height in points (Graphviz)", `<svg width="1600pt" height="95924pt" viewBox="0.00 0.00 1600.00 95924.00">`, { width: 1600, height: 95924 }],
    ["width and height without a view box (PlantUML)", `<svg xmlns="http://www.w3.org/2000/svg" width='420px' height='300px'>`, { width: 420, height: 300 }],
    ["nothing usable", `<svg width="100%">`, undefined],
  ])("reads the picture's size from %s", (_what, root, size) => {
    expect(pictureSize(`${root}<g/></svg>`)).toEqual(size);
  });

  it.each([
    ["a small picture at twice its size", { width: 400, height: 300 }, { width: 800, height: 600 }],
    ["a wide one at the width limit", { width: 5000, height: 1000 }, { width: 2000, height: 400 }],
    ["a tall graph within the pixel limit", { width: 1600, height: 95924 }, { width: 316, height: 18966 }],
    ["a taller one within the side limit", { width: 100, height: 64000 }, { width: 50, height: 32000 }],
    ["a huge square within the pixel limit", { width: 10000, height: 10000 }, { width: 2000, height: 2000 }],
    ["a thread-thin one at a pixel at least", { width: 100000, height: 0.5 }, { width: 2000, height: 1 }],
  ])("sizes the bitmap of %s", (_what, picture, size) => {
    expect(rasterSize(picture)).toEqual(size);
    expect(size.width * size.height).toBeLessThanOrEqual(6_000_000);
  });

  it("sizes the root to the bitmap, keeping its style and the rest of the picture, and gives a view box where none was", () => {
    const mermaid = `<svg id="m" width="100%" style="max-width: 812px; background-color: white;" viewBox="0 0 812 400"><g/></svg>`;
    expect(sizedForRaster(mermaid, { width: 812, height: 400 }, { width: 1624, height: 800 })).toBe(
      `<svg width="1624" height="800" style="max-width: 812px; background-color: white;;max-width:none;width:1624px;height:800px" id="m" viewBox="0 0 812 400"><g/></svg>`,
    );
    const plantuml = `<?xml version="1.0"?><svg width='420px' height='300px' data-x="a>b"><rect width="5" height="6"/></svg>`;
    expect(sizedForRaster(plantuml, { width: 420, height: 300 }, { width: 840, height: 600 })).toBe(
      `<?xml version="1.0"?><svg width="840" height="600" viewBox="0 0 420 300" style=";max-width:none;width:840px;height:600px" data-x="a>b"><rect width="5" height="6"/></svg>`,
    );
  });

  it("takes a bitmap request from the bridge only when it reads as one", () => {
    expect(isRasterRequest({ width: 600, background: "#fff" })).toBe(true);
    for (const odd of [null, undefined, {}, { width: 600 }, { width: Number.NaN, background: "#fff" }, { width: 0, background: "#fff" }, { width: "600", background: "#fff" }]) {
      expect(isRasterRequest(odd)).toBe(false);
    }
  });
});
