/**
 * The store the sign-in library keeps the session and the PKCE verifiers in: the platform's credential
 * store, reached through the shell. Earlier versions kept these entries in the page's local storage; an
 * entry the credential store lacks but local storage has is used and moved into the credential store.
 */

import type { SupportedStorage } from "@supabase/supabase-js";
import type { CredentialStore } from "../foundations/bridge/secrets";
import { pageLocalStorage } from "../foundations/settings";

/** The part of local storage where entries of earlier versions may be left. */
export type LegacyStorage = Pick<Storage, "getItem" | "removeItem">;

/** The page's local storage, or null where the page has none or may not use it. */
export const pageLegacyStorage: () => LegacyStorage | null = pageLocalStorage;

function readLegacy(legacy: LegacyStorage | null, name: string): string | null {
  try {
    return legacy?.getItem(name) ?? null;
  } catch {
    return null;
  }
}

function forgetLegacy(legacy: LegacyStorage | null, name: string): void {
  try {
    legacy?.removeItem(name);
  } catch {
    // An entry that cannot be removed is shadowed by the credential store from now on.
  }
}

/**
 * Failures of the credential store reach the library as failures of its storage. A move that cannot be
 * written keeps the entry in local storage, so that the next read tries again.
 */
export function credentialStorage(secrets: CredentialStore, legacy: LegacyStorage | null): SupportedStorage {
  return {
    async getItem(name) {
      const stored = await secrets.read(name);
      if (stored !== null) return stored;
      const left = readLegacy(legacy, name);
      if (left === null) return null;
      try {
        await secrets.write(name, left);
        forgetLegacy(legacy, name);
      } catch {
        // Used all the same; moved by a later read.
      }
      return left;
    },
    async setItem(name, value) {
      await secrets.write(name, value);
      forgetLegacy(legacy, name);
    },
    async removeItem(name) {
      // Local storage too: an entry left there would come back as the credential store's value.
      forgetLegacy(legacy, name);
      await secrets.remove(name);
    },
  };
}
