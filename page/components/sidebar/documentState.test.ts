import { describe, expect, it } from "vitest";
import { documentStateKey } from "./documentState";
import { doc } from "./testing/workspaces";

describe("the state text of a document", () => {
  it.each([
    ["never saved", {}, "sidebar.notSavedYet"],
    ["never saved but edited", { dirty: true }, "sidebar.notSavedYet"],
    ["with an empty path", { path: "", dirty: true }, "sidebar.notSavedYet"],
    ["saved with later changes", { path: "/a.mmd", dirty: true }, "sidebar.unsavedChanges"],
    ["saved", { path: "/a.mmd" }, "sidebar.saved"],
  ])("of a document %s is %s", (_, extra, key) => {
    expect(documentStateKey(doc("d", "p", "a.mmd", "mermaid", extra))).toBe(key);
  });
});
