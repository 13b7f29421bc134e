/**
 * Reading the settings record from local storage at start. Whatever is stored, the result is a usable
 * record; the API keys from the credential store are merged in afterwards (`loadSettingsSecrets`).
 */

import { loadPromptTemplates } from "../../ai/prompts";
import { type AppSettings, defaultSettings } from "./appSettings";
import { normaliseLayout } from "./layout";
import { API_KEY_FIELDS } from "./secrets";
import { SETTINGS_STORAGE_KEY, settingsStorage } from "./settingsPersistence";
import type { TextStorage } from "./textStorage";

type StoredObject = Readonly<Record<string, unknown>>;

function readStoredObject(storage: TextStorage | null): StoredObject | null {
  try {
    const text = storage?.getItem(SETTINGS_STORAGE_KEY) ?? null;
    if (text === null) return null;
    const parsed: unknown = JSON.parse(text);
    return typeof parsed === "object" && parsed !== null && !Array.isArray(parsed) ? (parsed as StoredObject) : null;
  } catch {
    return null;
  }
}

/** The record a stored object describes: every stored member over the defaults, with a few repairs. */
export function settingsFromStored(stored: StoredObject): AppSettings {
  const keys = Object.fromEntries(
    API_KEY_FIELDS.map((field) => {
      const value = stored[field];
      return [field, typeof value === "string" ? value : ""];
    }),
  );
  return {
    ...defaultSettings(),
    ...stored,
    // Records written before the onboarding existed must not show it.
    hasCompletedLLMSetup: Object.hasOwn(stored, "hasCompletedLLMSetup")
      ? (stored.hasCompletedLLMSetup as boolean)
      : true,
    layout: normaliseLayout(stored.layout),
    prompts: loadPromptTemplates(stored.prompts),
    ...keys,
  };
}

/** The record to start with: the stored one, repaired, or the defaults. Never fails. */
export function loadSettings(storage: TextStorage | null = settingsStorage()): AppSettings {
  const stored = readStoredObject(storage);
  return stored === null ? defaultSettings() : settingsFromStored(stored);
}
