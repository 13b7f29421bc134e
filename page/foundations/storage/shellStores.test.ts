import { describe, expect, it } from "vitest";
import { deferred, type Deferred } from "../../core/contract/testing/deferred";
import { readStore, shellTextStorage, type StoreFailure } from "./shellStores";

const KEY = "tessaline.desktop.workspace.v1";

/** A shell whose writes the test finishes by hand, in order. */
function heldBridge() {
  const writes: Array<{ text: string; done: Deferred<void> }> = [];
  return {
    writes,
    bridge: {
      write: (_name: string, text: string) => {
        const done = deferred<void>();
        writes.push({ text, done });
        return done.promise;
      },
    },
  };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("a store kept in a file", () => {
  it("answers its record at once, writes one text at a time and the newest next, skipping those in between", async () => {
    const { writes, bridge } = heldBridge();
    const storage = shellTextStorage("workspace", KEY, "v0", bridge, () => undefined);
    expect([storage.getItem(KEY), storage.getItem("another key")]).toEqual(["v0", null]);

    storage.setItem(KEY, "v1");
    storage.setItem(KEY, "v2");
    storage.setItem(KEY, "v3");
    expect(storage.getItem(KEY)).toBe("v3");
    expect(writes.map((write) => write.text)).toEqual(["v1"]);

    let flushed = false;
    void storage.flush().then(() => (flushed = true));
    writes[0]!.done.resolve();
    await settle();
    expect(writes.map((write) => write.text)).toEqual(["v1", "v3"]);
    expect(flushed).toBe(false);
    writes[1]!.done.resolve();
    await settle();
    expect(flushed).toBe(true);
  });

  it("reports a failed write and writes again with the next change", async () => {
    const { writes, bridge } = heldBridge();
    const failures: StoreFailure[] = [];
    const storage = shellTextStorage("settings", KEY, null, bridge, (failure) => failures.push(failure));
    storage.setItem(KEY, "first");
    writes[0]!.done.reject(new Error("No space left on device (os error 28)"));
    await settle();
    expect(failures).toEqual([{ name: "settings", error: "No space left on device (os error 28)" }]);
    expect(storage.getItem(KEY)).toBe("first");

    storage.setItem(KEY, "second");
    expect(writes.map((write) => write.text)).toEqual(["first", "second"]);
  });
});

describe("reading a store at start", () => {
  const legacyWith = (entries: Record<string, string>) => {
    const kept = new Map(Object.entries(entries));
    return { kept, getItem: (key: string) => kept.get(key) ?? null, removeItem: (key: string) => void kept.delete(key) };
  };

  it("takes the file when there is one, and leaves local storage alone", async () => {
    const legacy = legacyWith({ [KEY]: "old" });
    const text = await readStore("workspace", KEY, { read: async () => "from file", write: async () => undefined }, legacy);
    expect(text).toBe("from file");
    expect(legacy.kept.get(KEY)).toBe("old");
  });

  it("carries the local storage record over into a new file, removing it only once the file is written", async () => {
    const written: string[] = [];
    const legacy = legacyWith({ [KEY]: "old" });
    expect(await readStore("workspace", KEY, { read: async () => null, write: async (_n, text) => void written.push(text) }, legacy)).toBe("old");
    expect([written, legacy.kept.has(KEY)]).toEqual([["old"], false]);

    const failing = legacyWith({ [KEY]: "old" });
    const refused = { read: async () => null, write: async () => Promise.reject(new Error("Read-only file system (os error 30)")) };
    expect(await readStore("workspace", KEY, refused, failing)).toBe("old");
    expect(failing.kept.get(KEY)).toBe("old");

    expect(await readStore("workspace", KEY, { read: async () => null, write: async () => undefined }, legacyWith({}))).toBeNull();
  });
});
