/** Which interface language the page speaks: the setting, or the system's preferred languages. */

import { UI_LANGUAGES, FALLBACK_UI_LANGUAGE } from "./uiLanguages";

/** What the web view reports of the user's language preferences. */
export interface LanguagePreferences {
  readonly languages?: readonly string[];
  readonly language?: string;
}

function systemPreferences(): LanguagePreferences {
  return typeof navigator === "undefined" ? {} : navigator;
}

/**
 * The interface language for the system's preferred languages, in order: an exact match of a code, else
 * the first code with the same primary language; English when nothing matches.
 */
export function detectSystemLanguage(preferences: LanguagePreferences = systemPreferences()): string {
  const listed = preferences.languages && preferences.languages.length > 0 ? preferences.languages : [preferences.language ?? ""];
  for (const tag of listed) {
    if (!tag) continue;
    const lower = tag.toLowerCase();
    const exact = UI_LANGUAGES.find((language) => language.code.toLowerCase() === lower);
    if (exact) return exact.code;
    const primary = lower.split("-")[0];
    const sameLanguage = UI_LANGUAGES.find((language) => language.code.toLowerCase().split("-")[0] === primary);
    if (sameLanguage) return sameLanguage.code;
  }
  return FALLBACK_UI_LANGUAGE;
}

/** The `language` setting as a code: "system" asks the system; any other value is used as it is. */
export function resolveUiLanguage(setting: string, preferences?: LanguagePreferences): string {
  return setting === "system" ? detectSystemLanguage(preferences) : setting;
}
