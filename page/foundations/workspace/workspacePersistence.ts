/**
 * Writing the workspace record as JSON text under one local storage key. One timer serves every
 * debounced write; it is separate from the settings timer.
 */

import { pageLocalStorage, type TextStorage } from "../settings/textStorage";
import type { Workspace } from "./workspace";

export const WORKSPACE_STORAGE_KEY = "tessaline.desktop.workspace.v1";
export const WORKSPACE_SAVE_DELAY_MS = 400;

let configuredStorage: TextStorage | null | undefined;
let pendingTimer: ReturnType<typeof setTimeout> | null = null;
let pendingRecord: Workspace | null = null;

/** Replaces where the workspace is kept (the web view's local storage when not given). */
export function configureWorkspacePersistence(persistence: { readonly storage?: TextStorage | null }): void {
  cancelPendingWrite();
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

function cancelPendingWrite(): void {
  if (pendingTimer !== null) clearTimeout(pendingTimer);
  pendingTimer = null;
  pendingRecord = null;
}

/** Writes the record 400 ms from now, unless a later call replaces it and restarts the wait. */
export function saveWorkspaceSoon(record: Workspace): void {
  cancelPendingWrite();
  pendingRecord = record;
  pendingTimer = setTimeout(() => {
    const due = pendingRecord;
    pendingTimer = null;
    pendingRecord = null;
    if (due !== null) write(due);
  }, WORKSPACE_SAVE_DELAY_MS);
}

/** Cancels a pending write and writes this record at once. */
export function saveWorkspaceNow(record: Workspace): void {
  cancelPendingWrite();
  write(record);
}
