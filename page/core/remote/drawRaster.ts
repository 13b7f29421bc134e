/**
 * Draws a rendered picture into a PNG bitmap with the host page's own SVG image decoder and a canvas, its
 * text bounded as the preview shows it (a label of many thousand characters would hold the host for minutes).
 */

import { boundTextRuns } from "../svg/textRuns";
import { pictureSize, RASTER_LIMITS, rasterSize, sizedForRaster, type PictureRaster, type RasterRequest } from "./pictureRaster";

/** High enough that thin lines and small text show no blocks. */
const JPEG_QUALITY = 0.92;

/** Undefined for a picture without a size; rejects when the image cannot be decoded or drawn. */
export async function drawRaster(svg: string, wanted: RasterRequest): Promise<PictureRaster | undefined> {
  const picture = pictureSize(svg);
  if (picture === undefined) return undefined;
  const size = rasterSize(picture, { ...RASTER_LIMITS, maxWidth: Math.min(RASTER_LIMITS.maxWidth, wanted.width) });
  const shown = boundTextRuns(svg);
  const address = URL.createObjectURL(new Blob([sizedForRaster(shown.svg, picture, size)], { type: "image/svg+xml" }));
  try {
    const image = new Image();
    image.src = address;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = size.width;
    canvas.height = size.height;
    const context = canvas.getContext("2d");
    if (context === null) return undefined;
    context.fillStyle = wanted.background;
    context.fillRect(0, 0, size.width, size.height);
    context.drawImage(image, 0, 0, size.width, size.height);
    const dataUrl = canvas.toDataURL("image/jpeg", JPEG_QUALITY);
    // A canvas it cannot encode gives an empty address.
    if (!dataUrl.startsWith("data:image/jpeg")) return undefined;
    return { dataUrl, width: size.width, height: size.height, labelsCut: shown.cut };
  } finally {
    URL.revokeObjectURL(address);
  }
}
