/** The page's localisation: one translator over every catalogue, starting in English. */

import { CATALOGUES } from "./catalogues";
import { createTranslator, type TranslationValues } from "./translator";

const pageTranslator = createTranslator(CATALOGUES);

/** The text under `key` in the current interface language, placeholders filled from `values`. */
export function translate(key: string, values?: TranslationValues): string {
  return pageTranslator.translate(key, values);
}

export { UI_LANGUAGES, FALLBACK_UI_LANGUAGE, type UiLanguage } from "./uiLanguages";
export { CATALOGUES, type Catalogue } from "./catalogues";
export { createTranslator, type Translator, type TranslationValues } from "./translator";
