import { describe, expect, it } from "vitest";
import { rasterToGif } from "./rasterToGif";
import type { Raster } from "./raster";

/** A raster whose pixels run through far more than 256 colours, with a transparent band. */
function gradientRaster(width: number, height: number): Raster {
  const data = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const at = (y * width + x) * 4;
      data.set([(x * 7) % 256, (y * 5) % 256, (x * y) % 256, y < 4 ? 0 : 255], at);
    }
  }
  const context = { getImageData: () => ({ data, width, height }) } as unknown as CanvasRenderingContext2D;
  return { width, height, getContext: () => context, toBlob: () => undefined, toDataURL: () => "" };
}

interface GifOutline {
  width: number;
  height: number;
  globalColours: number;
  frames: { width: number; height: number; localColours: number; transparent: boolean }[];
}

/** Walks the blocks of a GIF file far enough to count frames and palettes. */
function outline(bytes: Uint8Array): GifOutline {
  const text = (from: number, to: number) => String.fromCharCode(...bytes.subarray(from, to));
  const byte = (at: number) => bytes[at] ?? 0;
  const word = (at: number) => byte(at) | (byte(at + 1) << 8);
  expect(text(0, 6)).toBe("GIF89a");
  const packed = byte(10);
  const globalColours = packed & 0x80 ? 2 << (packed & 7) : 0;
  let at = 13 + globalColours * 3;
  const frames: GifOutline["frames"] = [];
  let transparent = false;
  const skipSubBlocks = () => {
    while (byte(at) !== 0) at += byte(at) + 1;
    at += 1;
  };
  while (byte(at) !== 0x3b) {
    if (byte(at) === 0x21) {
      if (byte(at + 1) === 0xf9) transparent = (byte(at + 3) & 1) === 1;
      at += 2;
      skipSubBlocks();
    } else if (byte(at) === 0x2c) {
      const local = byte(at + 9);
      const localColours = local & 0x80 ? 2 << (local & 7) : 0;
      frames.push({ width: word(at + 5), height: word(at + 7), localColours, transparent });
      at += 10 + localColours * 3 + 1; // descriptor, local table, LZW minimum code size
      skipSubBlocks();
    } else {
      throw new Error(`unexpected block 0x${byte(at).toString(16)} at ${at}`);
    }
  }
  return { width: word(6), height: word(8), globalColours, frames };
}

describe("rasterToGif", () => {
  it("writes one opaque frame of the raster's size with a palette of at most 256 colours", () => {
    const gif = outline(rasterToGif(gradientRaster(96, 40)));

    expect(gif).toMatchObject({ width: 96, height: 40 });
    expect(gif.frames).toEqual([{ width: 96, height: 40, localColours: 0, transparent: false }]);
    expect(gif.globalColours).toBeGreaterThan(2);
    expect(gif.globalColours).toBeLessThanOrEqual(256);
  });

  it("fails with the canvas message when the raster has no 2D context", () => {
    const raster = { ...gradientRaster(2, 2), getContext: () => null };
    expect(() => rasterToGif(raster)).toThrow("Your system could not create an image canvas.");
  });
});
