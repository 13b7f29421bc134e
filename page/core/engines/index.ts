/** The engines of the four diagram languages, as factories for the core. */

import type { DiagramLanguage } from "../../foundations/languages";
import type { EngineFactory } from "../contract";
import { D2Engine } from "./d2Engine";
import { GraphvizEngine } from "./graphvizEngine";
import { MermaidEngine } from "./mermaidEngine";
import { PlantUmlEngine } from "./plantumlEngine";

export { D2Engine, D2_THEME_IDS, d2RenderOptions } from "./d2Engine";
export { GraphvizEngine, paletteStatements, styleGraphvizSource } from "./graphvizEngine";
export { MermaidEngine, mermaidConfiguration } from "./mermaidEngine";
export { PlantUmlEngine, plantUmlValidation, skinParameterLines, stylePlantUmlSource } from "./plantumlEngine";

/** Registered with every new core, in this order. */
export const BUILT_IN_ENGINES: ReadonlyArray<readonly [DiagramLanguage, EngineFactory]> = [
  ["mermaid", () => new MermaidEngine()],
  ["plantuml", () => new PlantUmlEngine()],
  ["graphviz", () => new GraphvizEngine()],
  ["d2", () => new D2Engine()],
];
