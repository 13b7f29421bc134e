/**
 * Writing the workspace record as JSON text under one local storage key. One timer serves every
 * debounced write; it is separate from the settings timer.
 */

import { debouncedWrite } from "../debouncedWrite";
import { pageLocalStorage, type TextStorage } from "../settings/textStorage";
import type { Workspace } from "./workspace";

export const WORKSPACE_STORAGE_KEY = "tessaline.desktop.workspace.v1";
export const WORKSPACE_SAVE_DELAY_MS = 400;

let configuredStorage: TextStorage | null | undefined;
// While typing goes on, the record is still written every 400 ms: what the editor showed is on disk
// within about half a second, even when the program is killed mid-sentence.
const pendingWrite = debouncedWrite<Workspace>(WORKSPACE_SAVE_DELAY_MS, (record) => write(record), {
  maxWaitMs: WORKSPACE_SAVE_DELAY_MS,
});

/** Replaces where the workspace is kept (the web view's local storage when not given). */
export function configureWorkspacePersistence(persistence: { readonly storage?: TextStorage | null }): void {
  pendingWrite.cancel();
  configuredStorage = persistence.storage;
}

export function workspaceStorage(): TextStorage | null {
  return configuredStorage === undefined ? pageLocalStorage() : configuredStorage;
}

function write(record: Workspace): void {
  try {
    workspaceStorage()?.setItem(WORKSPACE_STORAGE_KEY, JSON.stringify(record));
  } catch {
    // Storage full or unavailable: the live record is unaffected and the next write tries again.
  }
}

/**
 * Writes the record 400 ms from now, unless a later call replaces it and restarts the wait; a record kept
 * waiting that way is written no later than 400 ms after the first waiting one came.
 */
export function saveWorkspaceSoon(record: Workspace): void {
  pendingWrite.schedule(record);
}

/** Cancels a pending write and writes this record at once. */
export function saveWorkspaceNow(record: Workspace): void {
  pendingWrite.cancel();
  write(record);
}
