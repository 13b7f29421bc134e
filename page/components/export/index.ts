export { exportGif, exportJpg, exportPdf, exportPng, exportSource, exportSvg, JPG_QUALITY } from "./exporters";
export { encodeRaster, rasterizeSvg, rasterSize, RASTER_SCALE, type Raster } from "./raster";
export { rasterToGif } from "./rasterToGif";
export { rasterToPdf } from "./rasterToPdf";
