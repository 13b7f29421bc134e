import { applyPalette, GIFEncoder, quantize } from "gifenc";
import { exportFailure, type Raster } from "./raster";

/** The largest palette a GIF frame can carry. */
export const GIF_COLOURS = 256;

/** A one-frame GIF of the raster with a palette of at most 256 colours (alpha ignored). */
export function rasterToGif(raster: Raster): Uint8Array {
  const context = raster.getContext("2d");
  if (!context) throw exportFailure("app.canvasError");
  const { width, height } = raster;
  const pixels = context.getImageData(0, 0, width, height).data;
  const palette = quantize(pixels, GIF_COLOURS, { format: "rgb565" });
  const index = applyPalette(pixels, palette, "rgb565");
  const encoder = GIFEncoder();
  encoder.writeFrame(index, width, height, { palette });
  encoder.finish();
  return encoder.bytes();
}
