/** The page's localisation: one translator over every catalogue, starting in English. */

import { setNativeMenuLanguage } from "../foundations/bridge";
import { CATALOGUES } from "./catalogues";
import { resolveUiLanguage, type LanguagePreferences } from "./languageChoice";
import { createTranslator, type TranslationValues } from "./translator";

const pageTranslator = createTranslator(CATALOGUES);

/** The text under `key` in the current interface language, placeholders filled from `values`. */
export function translate(key: string, values?: TranslationValues): string {
  return pageTranslator.translate(key, values);
}

/** The code of the interface language in use. */
export function currentUiLanguage(): string {
  return pageTranslator.language();
}

/**
 * Applies the `language` setting: the catalogue, the root element's language attribute (the direction
 * stays left to right in every language) and the native menu, whose relabelling may fail unnoticed.
 * Returns the code applied.
 */
/** The name a diagram language goes by on screen and in prompts: the same in every interface language. */
export function languageName(language: string): string {
  return translate(`diagramLanguage.${language}`);
}

export function applyUiLanguage(setting: string, preferences?: LanguagePreferences): string {
  const code = resolveUiLanguage(setting, preferences);
  pageTranslator.setLanguage(code);
  if (typeof document !== "undefined") document.documentElement.lang = code;
  void setNativeMenuLanguage(code);
  return code;
}

export { detectSystemLanguage, resolveUiLanguage, type LanguagePreferences } from "./languageChoice";
export { UI_LANGUAGES, FALLBACK_UI_LANGUAGE, type UiLanguage } from "./uiLanguages";
export { CATALOGUES, type Catalogue } from "./catalogues";
export { createTranslator, type Translator, type TranslationValues } from "./translator";
