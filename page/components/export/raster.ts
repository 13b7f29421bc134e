import { translate } from "../../i18n";

/** How many raster pixels each picture pixel becomes. */
export const RASTER_SCALE = 2;
/** Each side of the picture is raised to at least this many pixels before scaling. */
export const MINIMUM_PICTURE = { width: 800, height: 600 } as const;

/** The drawing surface an image export encodes: whole pixels, RGBA, transparent where nothing is drawn. */
export interface Raster {
  readonly width: number;
  readonly height: number;
  getContext(kind: "2d"): CanvasRenderingContext2D | null;
  toBlob(callback: (blob: Blob | null) => void, type?: string, quality?: number): void;
  toDataURL(type?: string, quality?: number): string;
}

export type RasterType = "image/png" | "image/jpeg";

/** The failure an export step raises, already in the interface language. */
export function exportFailure(key: "app.svgRasterError" | "app.canvasError" | "app.imageEncodeError"): Error {
  return new Error(translate(key));
}

/** The raster's size for a picture of the given natural size. */
export function rasterSize(width: number, height: number, scale = RASTER_SCALE): { width: number; height: number } {
  return {
    width: Math.max(width, MINIMUM_PICTURE.width) * scale,
    height: Math.max(height, MINIMUM_PICTURE.height) * scale,
  };
}

function loadPicture(address: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const picture = new Image();
    picture.onload = () => resolve(picture);
    picture.onerror = () => reject(exportFailure("app.svgRasterError"));
    picture.src = address;
  });
}

/** Draws the SVG text onto a new raster at the given scale, in its top-left corner. */
export async function rasterizeSvg(svg: string, scale = RASTER_SCALE): Promise<HTMLCanvasElement> {
  const address = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml;charset=utf-8" }));
  try {
    const picture = await loadPicture(address);
    const width = picture.naturalWidth || picture.width;
    const height = picture.naturalHeight || picture.height;
    const size = rasterSize(width, height, scale);
    const canvas = document.createElement("canvas");
    canvas.width = Math.ceil(size.width);
    canvas.height = Math.ceil(size.height);
    const context = canvas.getContext("2d");
    if (!context) throw exportFailure("app.canvasError");
    context.scale(scale, scale);
    context.drawImage(picture, 0, 0, width, height);
    return canvas;
  } finally {
    URL.revokeObjectURL(address);
  }
}

/** The raster encoded by the canvas's own encoder. */
export function encodeRaster(raster: Raster, type: RasterType, quality?: number): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const done = (blob: Blob | null) => {
      if (!blob) {
        reject(exportFailure("app.imageEncodeError"));
        return;
      }
      blob.arrayBuffer().then((buffer) => resolve(new Uint8Array(buffer)), reject);
    };
    if (quality === undefined) raster.toBlob(done, type);
    else raster.toBlob(done, type, quality);
  });
}
