/** The engines of the four diagram languages, as factories for the core. */

import type { DiagramLanguage } from "../../foundations/languages";
import type { EngineFactory } from "../contract";
import { D2Engine } from "./d2Engine";
import { GraphvizEngine } from "./graphvizEngine";
import { MermaidEngine } from "./mermaidEngine";

export { D2Engine, D2_THEME_IDS, d2RenderOptions } from "./d2Engine";
export { GraphvizEngine, paletteStatements, styleGraphvizSource } from "./graphvizEngine";
export { MermaidEngine, mermaidConfiguration } from "./mermaidEngine";

/** Registered with every new core, in this order. */
export const BUILT_IN_ENGINES: ReadonlyArray<readonly [DiagramLanguage, EngineFactory]> = [
  ["mermaid", () => new MermaidEngine()],
  ["graphviz", () => new GraphvizEngine()],
  ["d2", () => new D2Engine()],
];
