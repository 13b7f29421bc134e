/** A Diagram Core with the engines of the diagram languages registered. */

import { DiagramCore, type DiagramCoreOptions } from "./core";
import { BUILT_IN_ENGINES } from "./engines";

export function createDiagramCore(options: DiagramCoreOptions = {}): DiagramCore {
  const core = new DiagramCore(options);
  for (const [language, factory] of BUILT_IN_ENGINES) core.register(language, factory);
  return core;
}
