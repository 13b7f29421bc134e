/** The engines of the four diagram languages, as factories for the core. */

import type { DiagramLanguage } from "../../foundations/languages";
import type { EngineFactory } from "../contract";
import { DrawingEngine } from "../core/drawingEngine";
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
  ["mermaid", () => new DrawingEngine(new MermaidEngine())],
  ["plantuml", () => new DrawingEngine(new PlantUmlEngine())],
  ["graphviz", () => new DrawingEngine(new GraphvizEngine())],
  ["d2", () => new DrawingEngine(new D2Engine())],
];
