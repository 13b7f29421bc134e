/** The part of the web view's local storage the settings store uses, so tests can stand in for it. */

export type TextStorage = Pick<Storage, "getItem" | "setItem">;

/** The web view's local storage, or null where the page has none or may not use it. */
export function pageLocalStorage(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}
