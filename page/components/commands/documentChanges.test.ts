import { describe, expect, it } from "vitest";
import { sampleSource } from "../../foundations/workspace";
import {
  addDocument,
  currentProjectId,
  loadOpenedFile,
  moveDocumentTo,
  recordSavedFile,
  removeDocument,
  renameDocumentTo,
  savedCopy,
} from "./documentChanges";
import { documentOf, sampleWorkspace } from "./testWorkspace";

describe("currentProjectId", () => {
  it.each([
    ["notes", "work"],
    ["list", "home"],
    ["gone", "work"],
  ])("with %j active it is %j", (activeDocumentId, projectId) => {
    expect(currentProjectId({ ...sampleWorkspace(), activeDocumentId })).toBe(projectId);
  });
});

describe("addDocument", () => {
  it("appends the document to the list and makes it active", () => {
    const before = sampleWorkspace();
    const after = addDocument(before, "home", { name: "x.d2", source: "a -> b", language: "d2", dirty: false });
    const added = after.documents.at(-1);
    expect(after.documents.slice(0, -1)).toEqual(before.documents);
    expect(added).toMatchObject({ projectId: "home", name: "x.d2", source: "a -> b", language: "d2", dirty: false });
    expect(after.activeDocumentId).toBe(added?.id);
    expect(before.documents).toHaveLength(4);
  });
});

describe("loadOpenedFile", () => {
  it("reloads the document bound to exactly that path, discarding its unsaved text, without adding one", () => {
    const before = sampleWorkspace();
    const edited = { ...before, documents: before.documents.map((d) => (d.id === "flow" ? { ...d, dirty: true } : d)) };
    const after = loadOpenedFile(edited, { path: "/home/ada/flow.mmd", content: "graph LR" });
    expect(after.documents).toHaveLength(4);
    expect(documentOf(after, "flow")).toMatchObject({ source: "graph LR", dirty: false, name: "flow.mmd" });
    expect(after.activeDocumentId).toBe("flow");
  });

  it.each([
    ["/home/ada/Flow.mmd", "Flow.mmd", "mermaid"],
    ["/home/ada/readme.md", "readme.md", "mermaid"],
    ["/home/ada/list.txt", "list.txt", "mermaid"],
    ["/srv/seq.PUML", "seq.PUML", "plantuml"],
    ["C:\\work\\deps.gv", "deps.gv", "graphviz"],
    ["/srv/net.d2", "net.d2", "d2"],
  ])("opens %j as a new %j document named %j in the current project", (path, name, language) => {
    const after = loadOpenedFile(sampleWorkspace(), { path, content: "text" });
    const added = after.documents.at(-1);
    expect(after.documents).toHaveLength(5);
    expect(added).toMatchObject({ projectId: "work", path, name, language, source: "text", dirty: false });
    expect(after.activeDocumentId).toBe(added?.id);
  });
});

describe("recordSavedFile", () => {
  const snapshot = documentOf(sampleWorkspace(), "notes")!;

  it.each([
    ["/home/ada/notes.puml", "notes.puml"],
    ["C:\\Users\\ada\\seq.puml", "seq.puml"],
    ["/home/ada/flow.mmd", "flow.mmd"],
  ])("binds the document to %j and names it %j, keeping its language", (path, name) => {
    const after = recordSavedFile(sampleWorkspace(), snapshot, path);
    expect(documentOf(after, "notes")).toMatchObject({ path, name, dirty: false, language: "plantuml" });
  });

  it("keeps the document unsaved when its text changed while the save was running", () => {
    const before = sampleWorkspace();
    const typedMeanwhile = {
      ...before,
      documents: before.documents.map((d) => (d.id === "notes" ? { ...d, source: "@startuml\nA -> B" } : d)),
    };
    const after = recordSavedFile(typedMeanwhile, snapshot, "/tmp/notes.puml");
    expect(documentOf(after, "notes")).toMatchObject({
      path: "/tmp/notes.puml",
      dirty: true,
      source: "@startuml\nA -> B",
    });
  });

  it("changes nothing when the document was closed meanwhile", () => {
    const closed = removeDocument(sampleWorkspace(), "notes");
    expect(recordSavedFile(closed, snapshot, "/tmp/notes.puml")).toBe(closed);
  });

  it("gives the cloud a saved copy of the snapshot carrying the new path and name", () => {
    expect(savedCopy(snapshot, "C:\\d\\seq.puml")).toEqual({
      ...snapshot,
      path: "C:\\d\\seq.puml",
      name: "seq.puml",
      dirty: false,
    });
  });
});

describe("renameDocumentTo", () => {
  it.each([
    ["notes", "plan.puml", undefined, { name: "plan.puml" }],
    ["graph", "deps.dot", "C:\\work\\deps.dot", { name: "deps.dot", path: "C:\\work\\deps.dot" }],
  ])("renames %j to %j", (id, name, path, expected) => {
    const after = renameDocumentTo(sampleWorkspace(), id, name, path);
    expect(documentOf(after, id)).toEqual({ ...documentOf(sampleWorkspace(), id), ...expected });
  });

  it("keeps a document without a path unbound", () => {
    expect(documentOf(renameDocumentTo(sampleWorkspace(), "notes", "plan.puml"), "notes")).not.toHaveProperty("path");
  });
});

describe("removeDocument", () => {
  it.each([
    ["notes", "flow"],
    ["list", "notes"],
  ])("removing %j leaves %j active", (id, active) => {
    const after = removeDocument(sampleWorkspace(), id);
    expect(after.documents.map((d) => d.id)).not.toContain(id);
    expect(after.documents).toHaveLength(3);
    expect(after.activeDocumentId).toBe(active);
  });

  it("replaces the last document with a fresh Mermaid sample", () => {
    const only = documentOf(sampleWorkspace(), "list")!;
    const single = { ...sampleWorkspace(), documents: [only], activeDocumentId: "list" };
    const after = removeDocument(single, "list");
    expect(after.documents).toEqual([
      expect.objectContaining({
        name: "Untitled.mmd",
        language: "mermaid",
        source: sampleSource("mermaid"),
        dirty: false,
      }),
    ]);
    expect(after.activeDocumentId).toBe(after.documents[0]?.id);
  });
});

describe("moveDocumentTo", () => {
  it("moves the document into the project and keeps it active", () => {
    const after = moveDocumentTo(sampleWorkspace(), "notes", "home");
    expect(documentOf(after, "notes")?.projectId).toBe("home");
    expect(after.activeDocumentId).toBe("notes");
  });

  it.each([
    ["notes", "nowhere"],
    ["gone", "home"],
  ])("ignores document %j and project %j", (documentId, projectId) => {
    const before = sampleWorkspace();
    expect(moveDocumentTo(before, documentId, projectId)).toBe(before);
  });
});
