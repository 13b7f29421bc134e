/**
 * The render host's page: a hidden page in a web process of its own that runs Diagram Core with every
 * engine. The shell calls `window.tessalineRenderHost.call(method, argument)` for the page with the editor.
 */

import { createDiagramCore } from "./core/createDiagramCore";
import { invokeCommand } from "./foundations/bridge";
import { drawRaster } from "./core/remote/drawRaster";
import { createRenderHostService, type RenderHostService } from "./core/remote/renderHostService";

declare global {
  interface Window {
    tessalineRenderHost?: RenderHostService;
  }
}

window.tessalineRenderHost = createRenderHostService(createDiagramCore(), drawRaster);
// The shell sends calls only once this page has said it is ready.
void invokeCommand("render_host_ready").catch(() => undefined);
