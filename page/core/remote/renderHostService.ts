/**
 * The render host's side: Diagram Core with its engines behind three calls that take and give JSON text.
 * "render" draws (and, when asked, adds a bitmap of a large picture), "cancel" gives a request up (a waiting render never starts, a running one is stopped
 * where its engine can), "warmUp" loads an engine before its first diagram.
 */

import type { DiagramLanguage } from "../../foundations/languages";
import type { DiagramCore } from "../core";
import { isRasterRequest, RASTER_ABOVE_BYTES, type PictureRaster, type RasterRequest } from "./pictureRaster";
import { encodeFailure, type HostRenderAnswer, type HostRenderRequest, type HostWarmUpAnswer } from "./protocol";

export interface RenderHostService {
  call(method: string, argument: string): Promise<string>;
}

type HostCore = Pick<DiagramCore, "render" | "warmUp" | "rendersStarted">;

/** Draws the bitmap of a large picture; undefined or a rejection means the picture goes without one. */
export type Rasterizer = (svg: string, wanted: RasterRequest) => Promise<PictureRaster | undefined>;

export function createRenderHostService(core: HostCore, rasterize?: Rasterizer): RenderHostService {
  const requests = new Map<string, AbortController>();

  async function render(request: HostRenderRequest): Promise<HostRenderAnswer> {
    const controller = new AbortController();
    requests.get(request.id)?.abort();
    requests.set(request.id, controller);
    try {
      const result = await core.render(request.language, request.source, { ...request.options, signal: controller.signal });
      const wanted = request.raster;
      const raster =
        isRasterRequest(wanted) && !controller.signal.aborted && rasterize !== undefined && result.svg.length > RASTER_ABOVE_BYTES
          ? await Promise.resolve()
              .then(() => rasterize(result.svg, wanted))
              .catch(() => undefined)
          : undefined;
      return raster === undefined ? { result, started: core.rendersStarted } : { result, raster, started: core.rendersStarted };
    } catch (failure) {
      return { failure: encodeFailure(failure), started: core.rendersStarted };
    } finally {
      if (requests.get(request.id) === controller) requests.delete(request.id);
    }
  }

  async function warmUp(language: DiagramLanguage): Promise<HostWarmUpAnswer> {
    const initializedInMs = await core.warmUp(language);
    return initializedInMs === undefined ? {} : { initializedInMs };
  }

  const methods: Record<string, (argument: Record<string, unknown>) => Promise<unknown> | unknown> = {
    render: (argument) => render(argument as unknown as HostRenderRequest),
    cancel: (argument) => {
      requests.get(String(argument.id))?.abort();
      return null;
    },
    warmUp: (argument) => warmUp(argument.language as DiagramLanguage),
  };

  return {
    async call(method, argument) {
      const run = methods[method];
      if (run === undefined) throw new Error(`The render host has no method "${method}".`);
      return JSON.stringify(await run(JSON.parse(argument) as Record<string, unknown>));
    },
  };
}
