/** The page's one Diagram Core, created on first use and kept for the life of the page. */

import { createDiagramCore } from "./createDiagramCore";
import type { DiagramCore } from "./core";

let core: DiagramCore | undefined;

export function sharedDiagramCore(): DiagramCore {
  core ??= createDiagramCore();
  return core;
}
