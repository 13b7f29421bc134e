/**
 * The page's one Diagram Core, created on first use and kept for the life of the page. Its renders are
 * drawn by the render host, in a web process of its own.
 */

import { RemoteDiagramCore } from "./remote/remoteDiagramCore";

let core: RemoteDiagramCore | undefined;

export function sharedDiagramCore(): RemoteDiagramCore {
  core ??= new RemoteDiagramCore();
  return core;
}
