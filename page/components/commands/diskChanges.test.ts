import { describe, expect, it, vi } from "vitest";
import type { FileStamp } from "../../foundations/documents";
import { followDiskChange, stillUnanswered } from "./diskChanges";
import { documentOf, fakeRoot, sampleWorkspace } from "./testWorkspace";

const known: FileStamp = { size: 30, modified: "1765950000.000000001" };
const newer: FileStamp = { size: 31, modified: "1765950099.000000002" };

function watched(flow: { source: string; dirty: boolean; diskStamp?: FileStamp }, onDisk: { stamp: FileStamp | null; content: string }) {
  const workspace = sampleWorkspace();
  const root = fakeRoot(
    { ...workspace, documents: workspace.documents.map((d) => (d.id === "flow" ? { ...d, ...flow } : d)), activeDocumentId: "flow" },
    {
      fileStamp: vi.fn(async () => onDisk.stamp),
      readDiagramFile: vi.fn(async (path: string) => ({ path, content: onDisk.content, stamp: onDisk.stamp })),
    },
  );
  return root;
}

describe("a change of the active document's file on disk", () => {
  it.each([
    ["the version the document knows: nothing happens", { source: "a", dirty: false, diskStamp: known }, known, "a", null, "a", false, known, false],
    ["a file that is gone: the document keeps its text", { source: "a", dirty: true, diskStamp: known }, null, "", null, "a", true, known, false],
    ["a new version with the same text: only the stamp is learnt", { source: "a", dirty: false, diskStamp: known }, newer, "a", null, "a", false, newer, false],
    ["a new version, no unsaved edits: reloaded and shown", { source: "a", dirty: false, diskStamp: known }, newer, "b", null, "b", false, newer, true],
    ["a new version over unsaved edits: the user is asked, edits kept", { source: "mine", dirty: true, diskStamp: known }, newer, "b", { documentId: "flow", knownStamp: known }, "mine", true, known, false],
  ] as const)("%s", async (_, flow, stamp, content, asked, source, dirty, diskStamp, shown) => {
    const root = watched(flow, { stamp, content });
    expect(await followDiskChange(root.workspace, "/home/ada/flow.mmd", root.ports)).toEqual(asked);
    expect(documentOf(root.workspace, "flow")).toMatchObject({ source, dirty, diskStamp });
    expect(root.replaced).toEqual(shown ? [["flow", content]] : []);
  });

  it("never throws away typing that arrived while the file was being read", async () => {
    const root = watched({ source: "a", dirty: false, diskStamp: known }, { stamp: newer, content: "b" });
    const before = root.workspace;
    (root.ports.readDiagramFile as ReturnType<typeof vi.fn>).mockImplementationOnce(async (path: string) => {
      root.ports.updateWorkspace((current) => ({
        ...current,
        documents: current.documents.map((d) => (d.id === "flow" ? { ...d, source: "a typed", dirty: true } : d)),
      }));
      return { path, content: "b", stamp: newer };
    });
    expect(await followDiskChange(before, "/home/ada/flow.mmd", root.ports)).toEqual({ documentId: "flow", knownStamp: known });
    expect(documentOf(root.workspace, "flow")).toMatchObject({ source: "a typed", dirty: true });
    expect(root.replaced).toEqual([]);
  });

  it("ignores a path no document is bound to", async () => {
    const root = watched({ source: "a", dirty: false }, { stamp: newer, content: "b" });
    expect(await followDiskChange(root.workspace, "/elsewhere.mmd", root.ports)).toBeNull();
    expect(root.ports.fileStamp).not.toHaveBeenCalled();
  });
});

describe("the question about a change on disk", () => {
  const change = { documentId: "flow", knownStamp: known };
  it.each([
    ["unsaved edits on the version from before the change", { id: "flow", dirty: true, diskStamp: known }, true],
    ["answered by a save or a reload (a newer stamp)", { id: "flow", dirty: true, diskStamp: newer }, false],
    ["no unsaved edits", { id: "flow", dirty: false, diskStamp: known }, false],
    ["another document", { id: "graph", dirty: true, diskStamp: known }, false],
  ] as const)("stands for %s: %s", (_, document, open) => {
    expect(stillUnanswered(change, document)).toBe(open);
  });

  it("stands for a document that never had a stamp until it gets one", () => {
    const unknown = { documentId: "flow", knownStamp: undefined };
    expect(stillUnanswered(unknown, { id: "flow", dirty: true })).toBe(true);
    expect(stillUnanswered(unknown, { id: "flow", dirty: true, diskStamp: newer })).toBe(false);
    expect(stillUnanswered(null, { id: "flow", dirty: true })).toBe(false);
  });
});
