import { jsPDF } from "jspdf";
import type { Raster } from "./raster";

/** Landscape when the raster is at least as wide as it is tall. */
export function pageOrientation(raster: Pick<Raster, "width" | "height">): "landscape" | "portrait" {
  return raster.width >= raster.height ? "landscape" : "portrait";
}

/**
 * A one-page PDF whose page is exactly the raster, which fills it as a PNG image. The image is stored
 * deflated: uncompressed, a 4000 × 1800 raster with its alpha channel would make a file of some 28 MB.
 */
export function rasterToPdf(raster: Raster): Uint8Array {
  const { width, height } = raster;
  const document = new jsPDF({ orientation: pageOrientation(raster), unit: "px", format: [width, height] });
  document.addImage(raster.toDataURL("image/png"), "PNG", 0, 0, width, height, undefined, "FAST");
  return new Uint8Array(document.output("arraybuffer"));
}
