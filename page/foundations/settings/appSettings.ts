/** The settings record the whole page shares, and its defaults. */

import { copyDefaultPrompts, type PromptSet } from "../../ai/prompts";
import type { AiProvider } from "./aiProvider";
import type { AppearanceTheme, D2LayoutEngine, DiagramTheme, PreviewBackground } from "./choices";
import type { PaneLayout } from "./layout";

/**
 * Fields in their stored order. Stored values are not checked against the offered choices, so a record
 * loaded from an older or newer build may hold others; readers of a field fall back where it matters
 * (see `previewBackgroundColour`). Fields a stored record carries beyond these are kept and written back.
 */
export interface AppSettings {
  readonly theme: AppearanceTheme;
  /** "system" or an interface language code. */
  readonly language: string;
  readonly layout: PaneLayout;
  readonly sidebarCollapsed: boolean;
  readonly aiCollapsed: boolean;
  readonly liveRender: boolean;
  readonly fontSize: number;
  /** Also used for Graphviz and PlantUML. */
  readonly mermaidTheme: DiagramTheme;
  /** D2 theme in light appearance. */
  readonly d2ThemeId: number;
  /** D2 theme in dark appearance. */
  readonly d2DarkThemeId: number;
  readonly d2Layout: D2LayoutEngine;
  readonly d2Sketch: boolean;
  readonly previewBackground: PreviewBackground;
  readonly provider: AiProvider;
  readonly ollamaEndpoint: string;
  readonly ollamaApiKey: string;
  readonly openAICompatibleEndpoint: string;
  readonly openAIApiKey: string;
  readonly customEndpoint: string;
  readonly customApiKey: string;
  /** Empty while no model is chosen. */
  readonly model: string;
  readonly temperature: number;
  readonly stream: boolean;
  /** The onboarding screen was completed or skipped. */
  readonly hasCompletedLLMSetup: boolean;
  readonly prompts: PromptSet;
}

function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null) {
    Object.values(value).forEach(deepFreeze);
    Object.freeze(value);
  }
  return value;
}

export const DEFAULT_SETTINGS: AppSettings = deepFreeze<AppSettings>({
  theme: "system",
  language: "system",
  layout: { sidebar: 0.2, ai: 0.24, editor: 0.5 },
  sidebarCollapsed: false,
  aiCollapsed: false,
  liveRender: true,
  fontSize: 14,
  mermaidTheme: "mint",
  d2ThemeId: 4,
  d2DarkThemeId: 200,
  d2Layout: "dagre",
  d2Sketch: false,
  previewBackground: "white",
  provider: "ollama",
  ollamaEndpoint: "http://localhost:11434",
  ollamaApiKey: "",
  openAICompatibleEndpoint: "http://localhost:8000/v1",
  openAIApiKey: "",
  customEndpoint: "https://api.example.com/v1",
  customApiKey: "",
  model: "",
  temperature: 0.2,
  stream: true,
  hasCompletedLLMSetup: false,
  prompts: copyDefaultPrompts(),
});

/** A new record of the defaults, sharing nothing with `DEFAULT_SETTINGS`. */
export function defaultSettings(): AppSettings {
  return { ...DEFAULT_SETTINGS, layout: { ...DEFAULT_SETTINGS.layout }, prompts: copyDefaultPrompts() };
}
