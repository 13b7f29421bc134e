/**
 * At start, inside the desktop shell: the workspace and the settings are read from their files and the
 * stores are told to keep them there. Outside the shell (a browser, unit tests) they stay in local storage.
 */

import { invokeCommand } from "../bridge";
import { shellHandler } from "../bridge/shellWindow";
import { configureSettingsPersistence, SETTINGS_STORAGE_KEY } from "../settings/settingsPersistence";
import type { SecretStore } from "../settings/secrets";
import { pageLocalStorage } from "../settings/textStorage";
import { configureWorkspacePersistence, WORKSPACE_STORAGE_KEY } from "../workspace/workspacePersistence";
import { readStore, shellTextStorage, type ShellTextStorage, type StoreBridge, type StoreFailure, type StoreName } from "./shellStores";

const failureListeners = new Set<(failure: StoreFailure) => void>();
const opened: ShellTextStorage[] = [];

/** Calls the listener whenever a store's file could not be written; returns the unsubscribe. */
export function onStoreFailure(listener: (failure: StoreFailure) => void): () => void {
  failureListeners.add(listener);
  return () => failureListeners.delete(listener);
}

/** Resolves once everything the stores were given is on disk (at once outside the shell). */
export async function flushStores(): Promise<void> {
  await Promise.all(opened.map((storage) => storage.flush()));
}

const shellStoreBridge: StoreBridge = {
  read: async (name) => {
    const text = await invokeCommand("store_read", { name });
    return typeof text === "string" ? text : null;
  },
  write: async (name, text) => {
    await invokeCommand("store_write", { name, text });
  },
};

const report = (failure: StoreFailure): void => {
  for (const listener of [...failureListeners]) listener(failure);
};

/**
 * Reads both files and points the stores at them, the settings' keys going to `secrets`. A file that
 * cannot be read leaves its store in local storage for this run, so nothing written is lost.
 */
export async function openStores(secrets: SecretStore | null, bridge: StoreBridge = shellStoreBridge): Promise<void> {
  if (shellHandler() === undefined) {
    configureSettingsPersistence({ secrets });
    return;
  }
  const legacy = pageLocalStorage();
  const open = async (name: StoreName, key: string): Promise<ShellTextStorage | undefined> => {
    try {
      const text = await readStore(name, key, bridge, legacy);
      const storage = shellTextStorage(name, key, text, bridge, report);
      opened.push(storage);
      return storage;
    } catch {
      return undefined;
    }
  };
  const [workspace, settings] = await Promise.all([open("workspace", WORKSPACE_STORAGE_KEY), open("settings", SETTINGS_STORAGE_KEY)]);
  if (workspace !== undefined) configureWorkspacePersistence({ storage: workspace });
  configureSettingsPersistence({ ...(settings === undefined ? {} : { storage: settings }), secrets });
}
