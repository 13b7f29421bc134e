/** The request options of a preview render, made from the settings record. */

import type { RenderOptions } from "../../core/contract";
import type { DiagramLanguage } from "../../foundations/languages";
import type { AppSettings } from "../../foundations/settings";

/**
 * Every request carries the appearance, the preview background, the caller's signal, sanitising and
 * allowed links; then the options of the language. The one diagram-theme setting colours Mermaid,
 * Graphviz and PlantUML alike.
 */
export function buildRenderOptions(
  language: DiagramLanguage,
  settings: AppSettings,
  signal: AbortSignal,
): RenderOptions {
  const common: RenderOptions = {
    theme: settings.theme,
    background: settings.previewBackground,
    signal,
    sanitize: true,
    links: "allow",
  };
  switch (language) {
    case "mermaid":
      return { ...common, mermaidTheme: settings.mermaidTheme };
    case "d2":
      return {
        ...common,
        layout: settings.d2Layout,
        sketch: settings.d2Sketch,
        themeId: settings.d2ThemeId,
        darkThemeId: settings.d2DarkThemeId,
      };
    case "graphviz":
      return { ...common, graphvizTheme: settings.mermaidTheme };
    case "plantuml":
      return { ...common, plantumlTheme: settings.mermaidTheme };
  }
}
