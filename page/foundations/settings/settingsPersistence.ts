/**
 * Writing the settings record: the record as JSON text under one local storage key, with the API keys
 * left empty there and kept in the credential store instead. One timer serves every debounced write.
 */

import { debouncedWrite } from "../debouncedWrite";
import type { AppSettings } from "./appSettings";
import { useSecretStore, settingsSecretsWritten, writeSettingsSecrets } from "./secretSync";
import type { SecretStore } from "./secrets";
import { pageLocalStorage, type TextStorage } from "./textStorage";

export const SETTINGS_STORAGE_KEY = "tessaline.desktop.settings.v1";
export const SETTINGS_SAVE_DELAY_MS = 250;

export interface SettingsPersistence {
  /** Where the settings text is kept; the web view's local storage when not given. */
  readonly storage?: TextStorage | null;
  /** Where the API keys are kept; when not given, keys are not kept at all. */
  readonly secrets?: SecretStore | null;
}

let configuredStorage: TextStorage | null | undefined;
const pendingWrite = debouncedWrite<AppSettings>(SETTINGS_SAVE_DELAY_MS, (record) => write(record));

/**
 * Replaces where settings are kept. Cancels a pending write and forgets what the credential store was
 * known to hold.
 */
export function configureSettingsPersistence(persistence: SettingsPersistence): void {
  pendingWrite.cancel();
  configuredStorage = persistence.storage;
  useSecretStore(persistence.secrets ?? null);
}

export function settingsStorage(): TextStorage | null {
  return configuredStorage === undefined ? pageLocalStorage() : configuredStorage;
}

/** The stored text of a record: every field, unknown ones included, but never an API key. */
export function settingsText(record: AppSettings): string {
  return JSON.stringify({ ...record, ollamaApiKey: "", openAIApiKey: "", customApiKey: "" });
}

function write(record: AppSettings): void {
  try {
    settingsStorage()?.setItem(SETTINGS_STORAGE_KEY, settingsText(record));
  } catch {
    // Storage full or unavailable: the live record is unaffected and the next write tries again.
  }
  writeSettingsSecrets(record);
}

/** Writes the record 250 ms from now, unless a later call replaces it and restarts the wait. */
export function saveSettingsSoon(record: AppSettings): void {
  pendingWrite.schedule(record);
}

/**
 * Cancels a pending write and writes this record at once. The settings text is stored when the call
 * returns; the promise settles (never rejects) once the credential store has the keys, which matters
 * only to a caller about to close the window.
 */
export function saveSettingsNow(record: AppSettings): Promise<void> {
  pendingWrite.cancel();
  write(record);
  return settingsSecretsWritten();
}
