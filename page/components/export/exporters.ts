import { saveBytesAs, saveFileAs } from "../../foundations/bridge";
import { languageExtension, type DiagramLanguage } from "../../foundations/languages";
import { encodeRaster, rasterizeSvg } from "./raster";
import { rasterToGif } from "./rasterToGif";
import { rasterToPdf } from "./rasterToPdf";

/** JPEG quality of the JPG export. */
export const JPG_QUALITY = 0.92;

// Each export resolves once the file is written or the dialog was cancelled; a failure rejects with
// a message ready for the toolbar notice. The picture is always ready before the dialog is shown.

export async function exportSource(source: string, language: DiagramLanguage): Promise<void> {
  await saveFileAs(source, languageExtension(language));
}

export async function exportSvg(svg: string): Promise<void> {
  await saveFileAs(svg, "svg");
}

export async function exportPng(svg: string): Promise<void> {
  const bytes = await encodeRaster(await rasterizeSvg(svg), "image/png");
  await saveBytesAs(bytes, "png");
}

export async function exportJpg(svg: string): Promise<void> {
  const bytes = await encodeRaster(await rasterizeSvg(svg), "image/jpeg", JPG_QUALITY);
  await saveBytesAs(bytes, "jpg");
}

export async function exportPdf(svg: string): Promise<void> {
  const bytes = rasterToPdf(await rasterizeSvg(svg));
  await saveBytesAs(bytes, "pdf");
}

export async function exportGif(svg: string): Promise<void> {
  const bytes = rasterToGif(await rasterizeSvg(svg));
  await saveBytesAs(bytes, "gif");
}
