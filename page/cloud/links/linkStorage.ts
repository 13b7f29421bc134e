/**
 * Where the document links live: the web view's local storage, behind a small seam that tests replace.
 * A missing or unparsable record reads as empty; failed writes are ignored.
 */

import { pageLocalStorage } from "../../foundations/settings";

export type LinkStorage = Pick<Storage, "getItem" | "setItem" | "removeItem">;

/** A link record: entry key → cloud diagram id. */
export type LinkRecord = Record<string, string>;

/** The web view's local storage, or null where the page has none or may not use it. */
export const pageLinkStorage: () => LinkStorage | null = pageLocalStorage;

/** The record under `key`: only its text entries; empty when absent, unparsable or not an object. */
export function readLinkRecord(storage: LinkStorage | null, key: string): LinkRecord {
  let parsed: unknown;
  try {
    const text = storage?.getItem(key);
    if (text === null || text === undefined) return {};
    parsed = JSON.parse(text);
  } catch {
    return {};
  }
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) return {};
  return Object.fromEntries(
    Object.entries(parsed).filter((entry): entry is [string, string] => typeof entry[1] === "string"),
  );
}

export function writeLinkRecord(storage: LinkStorage | null, key: string, record: LinkRecord): void {
  try {
    storage?.setItem(key, JSON.stringify(record));
  } catch {
    // Links are a convenience: without them the next push creates a new diagram.
  }
}

export function removeLinkRecord(storage: LinkStorage | null, key: string): void {
  try {
    storage?.removeItem(key);
  } catch {
    // As for writes.
  }
}
