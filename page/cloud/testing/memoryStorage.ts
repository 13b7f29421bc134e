/** Local storage in memory for the link tests, with a switch that makes every write fail. */

import type { LinkStorage } from "../links/linkStorage";

export interface MemoryStorage extends LinkStorage {
  readonly entries: Map<string, string>;
  failWrites: boolean;
  /** The record under `key`, parsed; undefined when absent. */
  record(key: string): unknown;
}

export function memoryStorage(initial: Readonly<Record<string, string>> = {}): MemoryStorage {
  const entries = new Map(Object.entries(initial));
  const storage: MemoryStorage = {
    entries,
    failWrites: false,
    getItem: (key) => entries.get(key) ?? null,
    setItem(key, value) {
      if (storage.failWrites) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      entries.set(key, value);
    },
    removeItem(key) {
      if (storage.failWrites) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      entries.delete(key);
    },
    record(key) {
      const text = entries.get(key);
      return text === undefined ? undefined : JSON.parse(text);
    },
  };
  return storage;
}
