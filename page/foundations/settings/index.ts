/** The settings store: the shared settings record, its choices, and loading and writing it. */

export { type AiProvider, AI_PROVIDERS } from "./aiProvider";
export { type AppSettings, DEFAULT_SETTINGS, defaultSettings } from "./appSettings";
export {
  APPEARANCE_THEMES,
  type AppearanceTheme,
  D2_LAYOUT_ENGINES,
  D2_THEMES,
  type D2LayoutEngine,
  type D2ThemeRow,
  DIAGRAM_THEMES,
  type DiagramTheme,
  FONT_SIZE_RANGE,
  PREVIEW_BACKGROUNDS,
  type PreviewBackground,
  type PreviewBackgroundRow,
  previewBackgroundColour,
  TEMPERATURE_RANGE,
} from "./choices";
export { clampPaneFraction, normaliseLayout, PANE_LIMITS, type PaneLayout, type PaneLimit, type PaneName } from "./layout";
export { loadSettings } from "./loadSettings";
export { API_KEY_FIELDS, API_KEY_SECRETS, type ApiKeyField, type SecretStore } from "./secrets";
export { loadSettingsSecrets, settingsSecretsWritten } from "./secretSync";
export {
  configureSettingsPersistence,
  saveSettingsNow,
  saveSettingsSoon,
  SETTINGS_SAVE_DELAY_MS,
  SETTINGS_STORAGE_KEY,
  type SettingsPersistence,
} from "./settingsPersistence";
export { pageLocalStorage, type TextStorage } from "./textStorage";
