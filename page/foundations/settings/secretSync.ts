/**
 * Keeping the API keys of the settings record in the credential store. The module remembers what the
 * store is known to hold for each key, so a write touches the store only for keys that changed. Store
 * failures are swallowed: the record keeps its values and the next write tries again.
 */

import type { AppSettings } from "./appSettings";
import { API_KEY_FIELDS, API_KEY_SECRETS, type ApiKeyField, type SecretStore } from "./secrets";

let writeStore: SecretStore | null = null;
/** What the store holds per key ("" for nothing); a key is missing while that is not known. */
let held = new Map<ApiKeyField, string>();
/** The value the latest write asked for, per key. */
let wanted = new Map<ApiKeyField, string>();
/** Store operations of one key run one after the other, so the last value asked for ends up stored. */
let queues = new Map<ApiKeyField, Promise<void>>();
let loadsInProgress = 0;

/** The store that settings writes go to from now on (none: keys are not kept); forgets what it held. */
export function useSecretStore(store: SecretStore | null): void {
  writeStore = store;
  held = new Map();
  wanted = new Map();
  queues = new Map();
}

async function readKey(store: SecretStore, field: ApiKeyField): Promise<string | null> {
  try {
    const value = await store.read(API_KEY_SECRETS[field]);
    if (store === writeStore) held.set(field, value ?? "");
    return value;
  } catch {
    return null;
  }
}

/**
 * A new record whose API keys are those of the credential store; a key the store does not hold, or
 * cannot be read, keeps the record's value (from settings text written by earlier versions), so it
 * moves into the store with the next write. Never rejects. Pass the store configured for writes, so
 * that writes know what it holds.
 */
export async function loadSettingsSecrets(record: AppSettings, store: SecretStore): Promise<AppSettings> {
  loadsInProgress += 1;
  try {
    const values = await Promise.all(API_KEY_FIELDS.map((field) => readKey(store, field)));
    const keys: Partial<Record<ApiKeyField, string>> = {};
    API_KEY_FIELDS.forEach((field, index) => {
      const value = values[index];
      if (value !== null && value !== undefined && value !== "") keys[field] = value;
    });
    return { ...record, ...keys };
  } finally {
    loadsInProgress -= 1;
  }
}

async function applyWanted(store: SecretStore, field: ApiKeyField): Promise<void> {
  const value = wanted.get(field);
  const known = held.get(field);
  if (value === undefined || value === known) return;
  // Never delete an entry that has not been seen: the record may simply not have received it yet.
  if (value === "" && known === undefined) return;
  try {
    if (value === "") await store.remove(API_KEY_SECRETS[field]);
    else await store.write(API_KEY_SECRETS[field], value);
    held.set(field, value);
  } catch {
    // Ignored; the next write tries again.
  }
}

/**
 * Brings the store in line with the record's API keys. While the keys are still being read at start,
 * the record cannot know them yet, so nothing is written.
 */
export function writeSettingsSecrets(record: AppSettings): void {
  const store = writeStore;
  if (store === null || loadsInProgress > 0) return;
  for (const field of API_KEY_FIELDS) {
    const value = record[field];
    wanted.set(field, typeof value === "string" ? value : "");
    const previous = queues.get(field) ?? Promise.resolve();
    queues.set(
      field,
      previous.then(() => applyWanted(store, field)),
    );
  }
}

/** Settles once every credential store operation started so far has finished. Never rejects. */
export async function settingsSecretsWritten(): Promise<void> {
  await Promise.all(queues.values());
}
