/**
 * Draws a rendered picture into a PNG bitmap with the host page's own SVG image decoder and a canvas, its
 * text bounded as the preview shows it (a label of many thousand characters would hold the host for minutes).
 */

import { boundTextRuns } from "../svg/textRuns";
import { pictureSize, RASTER_LIMITS, rasterSize, sizedForRaster, type PictureRaster } from "./pictureRaster";

/**
 * The bitmap at most `width` pixels wide (the width it is shown at); undefined for a picture without a size.
 * Rejects when the image cannot be decoded or drawn.
 */
export async function drawRaster(svg: string, width: number): Promise<PictureRaster | undefined> {
  const picture = pictureSize(svg);
  if (picture === undefined) return undefined;
  const size = rasterSize(picture, { ...RASTER_LIMITS, maxWidth: Math.min(RASTER_LIMITS.maxWidth, Math.max(1, width)) });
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
    context.drawImage(image, 0, 0, size.width, size.height);
    return { dataUrl: canvas.toDataURL("image/png"), width: size.width, height: size.height, labelsCut: shown.cut };
  } finally {
    URL.revokeObjectURL(address);
  }
}
