/**
 * The workspace and the settings kept in files the shell writes (`$XDG_DATA_HOME/tessaline/<name>.json`)
 * instead of the web view's local storage, which has a quota and reaches the disk late. The stores keep
 * their synchronous get and set: each file is read once at start; each set writes the file in the
 * background, one write of a file at a time, the newest text next. A failed write is reported and tried
 * again with the next change; nothing is dropped silently.
 */

import type { TextStorage } from "../settings/textStorage";

export type StoreName = "workspace" | "settings";

export interface StoreFailure {
  readonly name: StoreName;
  readonly error: string;
}

/** A store's storage: the one key of its record, kept in its file. */
export interface ShellTextStorage extends TextStorage {
  /** Resolves once every text set so far is on disk (or its write failed). */
  flush(): Promise<void>;
}

export interface StoreBridge {
  read(name: StoreName): Promise<string | null>;
  write(name: StoreName, text: string): Promise<void>;
}

const failureText = (failure: unknown): string => (failure instanceof Error ? failure.message : String(failure));

/** The storage of one store whose file held `initial` (null: no file yet). */
export function shellTextStorage(
  name: StoreName,
  key: string,
  initial: string | null,
  bridge: Pick<StoreBridge, "write">,
  onFailure: (failure: StoreFailure) => void,
): ShellTextStorage {
  let current = initial;
  let next: string | null = null;
  let writing: Promise<void> | null = null;

  const writeNext = (): void => {
    const text = next;
    if (text === null) return;
    next = null;
    writing = bridge
      .write(name, text)
      .catch((failure: unknown) => onFailure({ name, error: failureText(failure) }))
      .finally(() => {
        writing = null;
        writeNext();
      });
  };

  return {
    getItem: (asked) => (asked === key ? current : null),
    setItem(asked, value) {
      if (asked !== key) return;
      current = value;
      next = value;
      if (writing === null) writeNext();
    },
    async flush() {
      while (writing !== null) await writing;
    },
  };
}

/**
 * Reads a store's file. When there is none yet, the record the web view's local storage held is carried
 * over: written to the file, and removed from local storage only once that write succeeded.
 */
export async function readStore(
  name: StoreName,
  key: string,
  bridge: StoreBridge,
  legacy: Pick<Storage, "getItem" | "removeItem"> | null,
): Promise<string | null> {
  const text = await bridge.read(name);
  if (text !== null) return text;
  const kept = legacy?.getItem(key) ?? null;
  if (kept === null) return null;
  try {
    await bridge.write(name, kept);
    legacy?.removeItem(key);
  } catch {
    // Still in local storage; carried over at the next start.
  }
  return kept;
}
