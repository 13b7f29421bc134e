import { describe, expect, it, vi } from "vitest";
import { sampleSource } from "../../foundations/workspace";
import { settle } from "../../testing/fakeShell";
import { closeDocument, moveDocument, renameDocument } from "./documentCommands";
import { documentOf, fakeRoot, sampleWorkspace } from "./testWorkspace";

describe("renameDocument", () => {
  it.each([
    ["notes", "notes", ".puml"],
    ["graph", "graph", ".dot"],
  ])("asks for the new name of %j, offering %j with %j after it", (id, initialValue, suffix) => {
    const root = fakeRoot(sampleWorkspace());
    renameDocument(root.state(), root.ports, id);
    const { onSubmit, ...request } = root.lastDialog();
    expect(request).toEqual({
      title: "Rename document",
      label: "Document name",
      initialValue,
      suffix,
      okLabel: "Rename",
    });
  });

  it.each([
    ["notes", "plan", "plan.puml"],
    ["notes", "plan.mmd", "plan.puml"],
    ["list", "Report.PUML", "Report.mmd"],
  ])("names unbound %j from %j as %j without touching the disk or the notice", (id, typed, name) => {
    const root = fakeRoot(sampleWorkspace());
    renameDocument(root.state(), root.ports, id);
    root.lastDialog().onSubmit(typed);
    expect(documentOf(root.workspace, id)?.name).toBe(name);
    expect(root.ports.renameFileOnDisk).not.toHaveBeenCalled();
    expect(root.notice).toBe("earlier notice");
  });

  it.each([
    ["graph", "deps", "C:\\work\\graph.dot", "deps.dot", "C:\\work\\deps.dot"],
    ["graph", "Report.PUML", "C:\\work\\graph.dot", "Report.dot", "C:\\work\\Report.dot"],
    ["flow", "Flow", "/home/ada/flow.mmd", "Flow.mmd", "/home/ada/Flow.mmd"],
  ])("renames the file of %j, typed %j, on disk first", async (id, typed, oldPath, name, newPath) => {
    const renameFileOnDisk = vi.fn(async () => newPath);
    const root = fakeRoot(sampleWorkspace(), { renameFileOnDisk });
    renameDocument(root.state(), root.ports, id);
    root.lastDialog().onSubmit(typed);
    await settle();
    expect(renameFileOnDisk).toHaveBeenCalledWith(oldPath, name);
    expect(documentOf(root.workspace, id)).toMatchObject({ name, path: newPath });
    expect(root.notice).toBeNull();
  });

  it.each([
    ["flow", "flow.dot"],
    ["notes", "notes"],
  ])("does nothing when %j typed as %j keeps its name", async (id, typed) => {
    const root = fakeRoot(sampleWorkspace());
    const before = root.workspace;
    renameDocument(root.state(), root.ports, id);
    root.lastDialog().onSubmit(typed);
    await settle();
    expect(root.ports.renameFileOnDisk).not.toHaveBeenCalled();
    expect(root.workspace).toBe(before);
    expect(root.notice).toBe("earlier notice");
  });

  it("keeps name and path when the file cannot be renamed", async () => {
    const renameFileOnDisk = vi.fn(async () => Promise.reject("File exists (os error 17)"));
    const root = fakeRoot(sampleWorkspace(), { renameFileOnDisk });
    const before = root.workspace;
    renameDocument(root.state(), root.ports, "flow");
    root.lastDialog().onSubmit("other");
    await settle();
    expect(root.notice).toBe("Could not rename the file: File exists (os error 17)");
    expect(root.workspace).toBe(before);
  });
});

describe("closeDocument", () => {
  it("closes a document without unsaved changes without asking", async () => {
    const root = fakeRoot(sampleWorkspace());
    await closeDocument(root.state(), root.ports, "flow");
    expect(root.ports.confirmDialog).not.toHaveBeenCalled();
    expect(root.workspace.documents.map((document) => document.id)).toEqual(["notes", "graph", "list"]);
  });

  it("asks before discarding unsaved changes", async () => {
    const confirmDialog = vi.fn(async () => false);
    const root = fakeRoot(sampleWorkspace(), { confirmDialog });
    await closeDocument(root.state(), root.ports, "notes");
    expect(confirmDialog).toHaveBeenCalledWith("“notes.puml” has unsaved changes. Close it and discard them?", {
      title: "Unsaved changes",
      kind: "warning",
      okLabel: "Discard and close",
      cancelLabel: "Keep editing",
    });
  });

  it.each([
    ["confirmed", async () => true, ["flow", "graph", "list"], "earlier notice"],
    ["declined", async () => false, ["flow", "notes", "graph", "list"], "earlier notice"],
    [
      "impossible to ask",
      async () => Promise.reject(new Error("no display")),
      ["flow", "notes", "graph", "list"],
      "Could not show the unsaved-changes confirmation: no display",
    ],
  ])("an unsaved document %s leaves %j, notice %j", async (_, answer, remaining, notice) => {
    const root = fakeRoot(sampleWorkspace(), { confirmDialog: vi.fn(answer) });
    await closeDocument(root.state(), root.ports, "notes");
    expect(root.workspace.documents.map((document) => document.id)).toEqual(remaining);
    expect(root.notice).toBe(notice);
  });

  it("leaves a fresh sample document after the last one is closed", async () => {
    const base = sampleWorkspace();
    const root = fakeRoot({ ...base, documents: base.documents.filter((document) => document.id === "flow") });
    await closeDocument(root.state(), root.ports, "flow");
    expect(root.workspace.documents).toEqual([
      expect.objectContaining({
        name: "Untitled.mmd",
        source: sampleSource("mermaid"),
        language: "mermaid",
        dirty: false,
      }),
    ]);
  });
});

describe("moveDocument", () => {
  it("moves the active document to another project, where it stays active", () => {
    const root = fakeRoot(sampleWorkspace());
    moveDocument(root.ports, "notes", "home");
    expect(documentOf(root.workspace, "notes")?.projectId).toBe("home");
    expect(root.workspace.activeDocumentId).toBe("notes");
  });
});
