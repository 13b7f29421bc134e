import { describe, expect, it } from "vitest";
import type { CloudSession } from "../cloudCore";
import { memoryStorage, type MemoryStorage } from "../testing/memoryStorage";
import {
  DOCUMENT_LINKS_KEY,
  documentLinks,
  LEGACY_DOCUMENT_LINKS_KEY,
  linkedDiagramID,
  linkKey,
  removeLegacyLink,
  removeLinkedDiagramID,
  setLinkedDiagramID,
} from "./documentLinks";
import { pageLinkStorage } from "./linkStorage";

const signedIn = (id: string) => ({ session: { access_token: "t", user: { id } } as CloudSession });
const ada = signedIn("ada");
const bob = signedIn("bob");
const signedOut = { session: null };

describe("linkKey", () => {
  it.each([
    [ada, "ada:doc-1:prj_1"],
    [signedOut, ":doc-1:prj_1"],
  ])("joins user, document and project with ':' (%j)", (core, key) => {
    expect(linkKey(core, "doc-1", "prj_1")).toBe(key);
  });
});

describe("linkedDiagramID", () => {
  it("reads the current record under the user's key, so that another user sees no link", () => {
    const storage = memoryStorage({ [DOCUMENT_LINKS_KEY]: JSON.stringify({ "ada:doc-1:prj_1": "dgm_7" }) });
    expect(linkedDiagramID(ada, "doc-1", "prj_1", storage)).toBe("dgm_7");
    expect(linkedDiagramID(bob, "doc-1", "prj_1", storage)).toBeNull();
    expect(linkedDiagramID(ada, "doc-1", "prj_2", storage)).toBeNull();
  });

  it("falls back to the earlier record, for whoever is signed in, and prefers the current one", () => {
    const storage = memoryStorage({
      [LEGACY_DOCUMENT_LINKS_KEY]: JSON.stringify({ "doc-1:prj_1": "dgm_old", "doc-2:prj_1": "dgm_2" }),
      [DOCUMENT_LINKS_KEY]: JSON.stringify({ "ada:doc-1:prj_1": "dgm_new" }),
    });
    expect(linkedDiagramID(ada, "doc-1", "prj_1", storage)).toBe("dgm_new");
    expect(linkedDiagramID(bob, "doc-1", "prj_1", storage)).toBe("dgm_old");
    expect(linkedDiagramID(signedOut, "doc-2", "prj_1", storage)).toBe("dgm_2");
  });

  it.each([
    ["not JSON", "{not json", {}],
    ["a list", '["dgm_1"]', {}],
    ["null", "null", {}],
    ["a text", '"dgm_1"', {}],
    ["an entry that is not text", '{"ada:doc-1:prj_1": 7, "x": "y"}', { x: "y" }],
    ["an empty entry", '{"ada:doc-1:prj_1": ""}', { "ada:doc-1:prj_1": "" }],
  ])("reads no link from a current record that is %s", (_, text, asRead) => {
    const storage = memoryStorage({ [DOCUMENT_LINKS_KEY]: text, [LEGACY_DOCUMENT_LINKS_KEY]: "][" });
    expect(linkedDiagramID(ada, "doc-1", "prj_1", storage)).toBeNull();
    expect(documentLinks(storage)).toEqual(asRead);
  });

  it("reads nothing where there is no storage", () => {
    expect(linkedDiagramID(ada, "doc-1", "prj_1", null)).toBeNull();
    expect(documentLinks(null)).toEqual({});
  });
});

describe("setLinkedDiagramID and removeLinkedDiagramID", () => {
  it("set and delete the user's entry, keeping the other entries", () => {
    const storage = memoryStorage({ [DOCUMENT_LINKS_KEY]: JSON.stringify({ "bob:doc-1:prj_1": "dgm_b" }) });
    setLinkedDiagramID(ada, "doc-1", "prj_1", "dgm_a", storage);
    expect(storage.record(DOCUMENT_LINKS_KEY)).toEqual({ "bob:doc-1:prj_1": "dgm_b", "ada:doc-1:prj_1": "dgm_a" });
    removeLinkedDiagramID(ada, "doc-1", "prj_1", storage);
    expect(storage.record(DOCUMENT_LINKS_KEY)).toEqual({ "bob:doc-1:prj_1": "dgm_b" });
  });

  it("replace an unparsable record with a good one", () => {
    const storage = memoryStorage({ [DOCUMENT_LINKS_KEY]: "{broken" });
    setLinkedDiagramID(ada, "doc-1", "prj_1", "dgm_a", storage);
    expect(storage.record(DOCUMENT_LINKS_KEY)).toEqual({ "ada:doc-1:prj_1": "dgm_a" });
  });

  it.each<[string, (storage: MemoryStorage) => void]>([
    ["setting", (storage) => setLinkedDiagramID(ada, "doc-1", "prj_1", "dgm_new", storage)],
    ["removing", (storage) => removeLinkedDiagramID(ada, "doc-1", "prj_1", storage)],
  ])("%s a link also removes the earlier record's entry", (_, operation) => {
    const storage = memoryStorage({
      [LEGACY_DOCUMENT_LINKS_KEY]: JSON.stringify({ "doc-1:prj_1": "dgm_old", "doc-2:prj_1": "dgm_2" }),
    });
    operation(storage);
    expect(storage.record(LEGACY_DOCUMENT_LINKS_KEY)).toEqual({ "doc-2:prj_1": "dgm_2" });
  });

  it("ignore failing writes", () => {
    const storage = memoryStorage({ [LEGACY_DOCUMENT_LINKS_KEY]: JSON.stringify({ "doc-1:prj_1": "dgm_old" }) });
    storage.failWrites = true;
    expect(() => setLinkedDiagramID(ada, "doc-1", "prj_1", "dgm_a", storage)).not.toThrow();
    expect(() => removeLinkedDiagramID(ada, "doc-1", "prj_1", storage)).not.toThrow();
    expect(() => setLinkedDiagramID(ada, "doc-1", "prj_1", "dgm_a", null)).not.toThrow();
  });
});

describe("removeLegacyLink", () => {
  it("deletes the record's key with its last entry", () => {
    const storage = memoryStorage({ [LEGACY_DOCUMENT_LINKS_KEY]: JSON.stringify({ "doc-1:prj_1": "dgm_old" }) });
    removeLegacyLink("doc-1", "prj_1", storage);
    expect(storage.entries.has(LEGACY_DOCUMENT_LINKS_KEY)).toBe(false);
  });

  it.each([
    ["without the entry", JSON.stringify({ "doc-2:prj_1": "dgm_2" })],
    ["that is unparsable", "{broken"],
  ])("leaves a record %s as it is", (_, text) => {
    const storage = memoryStorage({ [LEGACY_DOCUMENT_LINKS_KEY]: text });
    removeLegacyLink("doc-1", "prj_1", storage);
    expect(storage.entries.get(LEGACY_DOCUMENT_LINKS_KEY)).toBe(text);
  });
});

describe("the page's storage", () => {
  it("is none in a page without local storage", () => {
    expect(pageLinkStorage()).toBeNull();
  });
});
