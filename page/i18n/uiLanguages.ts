/** The interface languages, in the order of the settings dialog's list; labels are never translated. */

export interface UiLanguage {
  readonly code: string;
  /** The language's own name. */
  readonly label: string;
}

export const UI_LANGUAGES: readonly UiLanguage[] = [
  { code: "en", label: "English" },
  { code: "zh-CN", label: "简体中文" },
  { code: "zh-TW", label: "繁體中文" },
  { code: "es", label: "Español" },
  { code: "fr", label: "Français" },
  { code: "de", label: "Deutsch" },
  { code: "ja", label: "日本語" },
  { code: "ko", label: "한국어" },
  { code: "pt", label: "Português" },
  { code: "ar", label: "العربية" },
];

/** The default interface language, and the one every lookup falls back to. */
export const FALLBACK_UI_LANGUAGE = "en";
