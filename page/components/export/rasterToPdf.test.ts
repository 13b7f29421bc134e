import { describe, expect, it } from "vitest";
import { rasterToPdf } from "./rasterToPdf";
import type { Raster } from "./raster";

// One opaque pixel; jsPDF decodes the PNG itself, so the picture has to be a real one.
const ONE_PIXEL_PNG =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

function raster(width: number, height: number): Raster {
  return {
    width,
    height,
    getContext: () => null,
    toBlob: () => undefined,
    toDataURL: () => ONE_PIXEL_PNG,
  };
}

function pdfText(bytes: Uint8Array): string {
  return new TextDecoder("latin1").decode(bytes);
}

function mediaBoxes(text: string): number[][] {
  return [...text.matchAll(/\/MediaBox \[([^\]]+)\]/g)].map((match) => (match[1] ?? "").trim().split(/\s+/).map(Number));
}

describe("rasterToPdf", () => {
  // jsPDF counts one px as 96/72 points; the page is the raster's size, its longer side decides the orientation.
  it.each([
    ["landscape", 1600, 1200, 1600 * (96 / 72), 1200 * (96 / 72)],
    ["landscape", 4000, 1800, 4000 * (96 / 72), 1800 * (96 / 72)],
    ["portrait", 1600, 3000, 1600 * (96 / 72), 3000 * (96 / 72)],
    ["square, hence landscape", 1600, 1600, 1600 * (96 / 72), 1600 * (96 / 72)],
  ])("a %s raster of %d × %d fills one page of exactly its size", (_kind, width, height, pageWidth, pageHeight) => {
    const text = pdfText(rasterToPdf(raster(width, height)));

    expect(text.startsWith("%PDF-")).toBe(true);
    expect(text.match(/\/Type \/Page\b/g)).toHaveLength(1);
    const box = mediaBoxes(text)[0] ?? [];
    expect(box[0]).toBe(0);
    expect(box[1]).toBe(0);
    expect(box[2]).toBeCloseTo(pageWidth, 1);
    expect(box[3]).toBeCloseTo(pageHeight, 1);
    // The image is drawn over the whole page: a cm matrix scaling it to the page's width and height.
    const drawn = /([\d.]+) 0 0 ([\d.]+) 0\.? 0\.? cm/.exec(text);
    expect(Number(drawn?.[1])).toBeCloseTo(pageWidth, 1);
    expect(Number(drawn?.[2])).toBeCloseTo(pageHeight, 1);
    // Stored deflated, not as raw pixels.
    expect(text).toMatch(/\/Subtype \/Image(?:(?!endobj)[\s\S])*\/Filter \/FlateDecode/);
  });
});
