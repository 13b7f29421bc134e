import { describe, expect, it } from "vitest";
import type { CredentialStore } from "../foundations/bridge/secrets";
import { LegacyEntries } from "./authTestKit";
import { credentialStorage } from "./credentialStorage";

const NAME = "tessaline.diagram-cloud.auth";

class MapStore implements CredentialStore {
  readonly entries: Map<string, string>;
  failWrites = false;
  failReads = false;

  constructor(initial: Readonly<Record<string, string>> = {}) {
    this.entries = new Map(Object.entries(initial));
  }

  async read(name: string): Promise<string | null> {
    if (this.failReads) throw new Error("The credential store is unavailable: locked");
    return this.entries.get(name) ?? null;
  }

  async write(name: string, value: string): Promise<void> {
    if (this.failWrites) throw new Error("The credential store is unavailable: locked");
    this.entries.set(name, value);
  }

  async remove(name: string): Promise<void> {
    this.entries.delete(name);
  }
}

describe("the sign-in library's store", () => {
  it("keeps entries in the credential store, not in local storage", async () => {
    const secrets = new MapStore();
    const legacy = new LegacyEntries();
    const storage = credentialStorage(secrets, legacy);
    await storage.setItem(NAME, '{"access_token":"t"}');
    expect(await storage.getItem(NAME)).toBe('{"access_token":"t"}');
    expect(secrets.entries.get(NAME)).toBe('{"access_token":"t"}');
    await storage.removeItem(NAME);
    expect(await storage.getItem(NAME)).toBeNull();
    expect(secrets.entries.size + legacy.items.size).toBe(0);
  });

  it("uses an entry left in local storage by an earlier version and moves it", async () => {
    const secrets = new MapStore();
    const legacy = new LegacyEntries({ [NAME]: "old", "tessaline.other": "kept" });
    const storage = credentialStorage(secrets, legacy);
    expect(await storage.getItem(NAME)).toBe("old");
    expect(secrets.entries.get(NAME)).toBe("old");
    expect([...legacy.items.keys()]).toEqual(["tessaline.other"]);
  });

  it("prefers the credential store's entry to one in local storage", async () => {
    const storage = credentialStorage(new MapStore({ [NAME]: "new" }), new LegacyEntries({ [NAME]: "old" }));
    expect(await storage.getItem(NAME)).toBe("new");
  });

  it.each([
    ["written", (storage: ReturnType<typeof credentialStorage>) => storage.setItem(NAME, "newer")],
    ["removed", (storage: ReturnType<typeof credentialStorage>) => storage.removeItem(NAME)],
  ])("drops the local storage entry when the entry is %s, so it never comes back", async (_case, change) => {
    const legacy = new LegacyEntries({ [NAME]: "old" });
    const storage = credentialStorage(new MapStore({ [NAME]: "new" }), legacy);
    await change(storage);
    expect(legacy.items.has(NAME)).toBe(false);
  });

  it("still uses a local storage entry it cannot move, and moves it at a later read", async () => {
    const secrets = new MapStore();
    const legacy = new LegacyEntries({ [NAME]: "old" });
    const storage = credentialStorage(secrets, legacy);
    secrets.failWrites = true;
    expect(await storage.getItem(NAME)).toBe("old");
    expect(legacy.items.get(NAME)).toBe("old");
    secrets.failWrites = false;
    expect(await storage.getItem(NAME)).toBe("old");
    expect(secrets.entries.get(NAME)).toBe("old");
    expect(legacy.items.has(NAME)).toBe(false);
  });

  it("passes failures of the credential store on to the library", async () => {
    const secrets = new MapStore();
    const storage = credentialStorage(secrets, null);
    secrets.failReads = true;
    await expect(storage.getItem(NAME)).rejects.toThrow("The credential store is unavailable: locked");
    secrets.failReads = false;
    secrets.failWrites = true;
    await expect(storage.setItem(NAME, "v")).rejects.toThrow("locked");
  });

  it("works without local storage", async () => {
    const storage = credentialStorage(new MapStore(), null);
    expect(await storage.getItem(NAME)).toBeNull();
  });
});
