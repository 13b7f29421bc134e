import { describe, expect, it } from "vitest";
import { encodeRaster, rasterSize, type Raster } from "./raster";

describe("rasterSize", () => {
  it.each([
    [300, 200, 1600, 1200],
    [2000, 900, 4000, 1800],
    [500, 1500, 1600, 3000],
    [800, 600, 1600, 1200],
    [0, 0, 1600, 1200],
  ])("a %d × %d picture gives a %d × %d raster", (width, height, rasterWidth, rasterHeight) => {
    expect(rasterSize(width, height)).toEqual({ width: rasterWidth, height: rasterHeight });
  });
});

describe("encodeRaster", () => {
  function encoder(blob: Blob | null) {
    const calls: unknown[][] = [];
    const raster: Raster = {
      width: 1,
      height: 1,
      getContext: () => null,
      toDataURL: () => "",
      toBlob: (callback, ...rest) => {
        calls.push(rest);
        callback(blob);
      },
    };
    return { raster, calls };
  }

  it("returns the encoder's bytes, passing the quality only when one is given", async () => {
    const { raster, calls } = encoder(new Blob([new Uint8Array([255, 216, 255])]));

    await expect(encodeRaster(raster, "image/jpeg", 0.92)).resolves.toEqual(new Uint8Array([255, 216, 255]));
    await encodeRaster(raster, "image/png");
    expect(calls).toEqual([["image/jpeg", 0.92], ["image/png"]]);
  });

  it("fails with the encoding message when the encoder yields nothing", async () => {
    await expect(encodeRaster(encoder(null).raster, "image/png")).rejects.toThrow("Your system could not encode the image.");
  });
});
