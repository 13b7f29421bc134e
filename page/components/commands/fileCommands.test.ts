import { describe, expect, it, vi } from "vitest";
import { deferred } from "../../testing/fakeShell";
import { openDocument, saveDocument, saveDocumentAs } from "./fileCommands";
import { documentOf, fakeRoot, sampleWorkspace } from "./testWorkspace";

function busyWith(flags: { isOpening: boolean; isSaving: boolean }) {
  const root = fakeRoot(sampleWorkspace(), {
    openDiagramFile: vi.fn(async () => ({ path: "/a.mmd", content: "" })),
    saveDocumentFile: vi.fn(async () => "/a.puml"),
  });
  Object.assign(root, flags);
  return root;
}

describe("open and save exclude each other", () => {
  it.each([
    ["open", "opening", { isOpening: true, isSaving: false }],
    ["open", "saving", { isOpening: false, isSaving: true }],
    ["save", "opening", { isOpening: true, isSaving: false }],
    ["save", "saving", { isOpening: false, isSaving: true }],
    ["save as", "saving", { isOpening: false, isSaving: true }],
  ] as const)("%s is ignored while %s", async (command, _, flags) => {
    const root = busyWith(flags);
    const before = root.workspace;
    const run = { open: openDocument, save: saveDocument, "save as": saveDocumentAs }[command];
    await run(root.state(), root.ports);
    expect(root.ports.openDiagramFile).not.toHaveBeenCalled();
    expect(root.ports.saveDocumentFile).not.toHaveBeenCalled();
    expect(root.busyChanges).toEqual([]);
    expect(root.workspace).toBe(before);
  });

  it("holds isOpening while the file dialog is open, so a save asked for meanwhile does nothing", async () => {
    const picked = deferred<{ path: string; content: string } | null>();
    const root = fakeRoot(sampleWorkspace(), {
      openDiagramFile: vi.fn(() => picked.promise),
      saveDocumentFile: vi.fn(async () => "/x.puml"),
    });
    const opening = openDocument(root.state(), root.ports);
    expect(root.isOpening).toBe(true);
    await saveDocument(root.state(), root.ports);
    expect(root.ports.saveDocumentFile).not.toHaveBeenCalled();
    picked.resolve(null);
    await opening;
    expect(root.isOpening).toBe(false);
  });
});

describe("openDocument", () => {
  it("shows a new file as a new active document and clears the notice", async () => {
    const root = fakeRoot(sampleWorkspace(), {
      openDiagramFile: vi.fn(async () => ({ path: "/home/ada/seq.puml", content: "@startuml\n@enduml" })),
    });
    await openDocument(root.state(), root.ports);
    const opened = root.workspace.documents.at(-1);
    expect(opened).toMatchObject({ name: "seq.puml", language: "plantuml", path: "/home/ada/seq.puml", dirty: false });
    expect(root.workspace.activeDocumentId).toBe(opened?.id);
    expect(root.notice).toBeNull();
    expect(root.busyChanges).toEqual([
      ["isOpening", true],
      ["isOpening", false],
    ]);
  });

  it("reloads a file that is already open instead of adding it again", async () => {
    const root = fakeRoot(sampleWorkspace(), {
      openDiagramFile: vi.fn(async () => ({ path: "C:\\work\\graph.dot", content: "digraph { a }" })),
    });
    await openDocument(root.state(), root.ports);
    expect(root.workspace.documents).toHaveLength(4);
    expect(documentOf(root.workspace, "graph")).toMatchObject({ source: "digraph { a }", dirty: false });
    expect(root.workspace.activeDocumentId).toBe("graph");
  });

  it.each([
    ["Keep editing keeps the edits and shows the document", false, "source of graph.dot (edited)", true],
    ["Replace with file replaces them", true, "digraph { from disk }", false],
  ])("asks before a file opened again replaces unsaved edits: %s", async (_, replace, source, dirty) => {
    const workspace = sampleWorkspace();
    const edited = {
      ...workspace,
      documents: workspace.documents.map((d) => (d.id === "graph" ? { ...d, source: "source of graph.dot (edited)", dirty: true } : d)),
    };
    const confirmDialog = vi.fn(async () => replace);
    const root = fakeRoot(edited, {
      openDiagramFile: vi.fn(async () => ({ path: "C:\\work\\graph.dot", content: "digraph { from disk }" })),
      confirmDialog,
    });
    await openDocument(root.state(), root.ports);
    expect(confirmDialog).toHaveBeenCalledExactlyOnceWith("“graph.dot” has unsaved changes. Replace them with the file on disk?", {
      title: "Unsaved changes",
      kind: "warning",
      okLabel: "Replace with file",
      cancelLabel: "Keep editing",
    });
    expect(documentOf(root.workspace, "graph")).toMatchObject({ source, dirty });
    expect(root.workspace.documents).toHaveLength(4);
    expect(root.workspace.activeDocumentId).toBe("graph");
  });

  it("asks nothing when the unsaved text is what the file holds", async () => {
    const workspace = sampleWorkspace();
    const same = { ...workspace, documents: workspace.documents.map((d) => (d.id === "graph" ? { ...d, source: "digraph { a }", dirty: true } : d)) };
    const root = fakeRoot(same, { openDiagramFile: vi.fn(async () => ({ path: "C:\\work\\graph.dot", content: "digraph { a }" })) });
    await openDocument(root.state(), root.ports);
    expect(documentOf(root.workspace, "graph")).toMatchObject({ source: "digraph { a }", dirty: false });
  });

  it.each([
    ["cancelled", async () => null, "earlier notice"],
    [
      "failing",
      async () => Promise.reject("Permission denied (os error 13)"),
      "Could not open the document: Permission denied (os error 13)",
    ],
  ])("a %s dialog leaves the workspace as it was, notice %j", async (_, openDiagramFile, notice) => {
    const root = fakeRoot(sampleWorkspace(), { openDiagramFile: vi.fn(openDiagramFile) });
    const before = root.workspace;
    await openDocument(root.state(), root.ports);
    expect(root.workspace).toBe(before);
    expect(root.notice).toBe(notice);
    expect(root.isOpening).toBe(false);
  });
});

describe("saveDocument and saveDocumentAs", () => {
  it.each([
    ["save", "notes", saveDocument, "plantuml", null, false],
    ["save as", "notes", saveDocumentAs, "plantuml", null, true],
    ["save", "flow", saveDocument, "mermaid", "/home/ada/flow.mmd", false],
    ["save as", "graph", saveDocumentAs, "graphviz", "C:\\work\\graph.dot", true],
  ] as const)("%s of %j passes its text, language and path", async (_, id, run, language, path, saveAs) => {
    const saveDocumentFile = vi.fn(async () => null);
    const root = fakeRoot({ ...sampleWorkspace(), activeDocumentId: id }, { saveDocumentFile });
    const { source } = documentOf(root.workspace, id)!;
    await run(root.state(), root.ports);
    expect(saveDocumentFile).toHaveBeenCalledWith(source, language, path, saveAs);
  });

  it("binds the document to the written file, keeps its language and asks for a cloud sync", async () => {
    const root = fakeRoot(sampleWorkspace(), { saveDocumentFile: vi.fn(async () => "/home/ada/seq.puml") });
    await saveDocument(root.state(), root.ports);
    const saved = { path: "/home/ada/seq.puml", name: "seq.puml", dirty: false, language: "plantuml" };
    expect(documentOf(root.workspace, "notes")).toMatchObject(saved);
    expect(root.synced).toEqual([expect.objectContaining({ id: "notes", ...saved })]);
    expect(root.notice).toBeNull();
    expect(root.busyChanges).toEqual([
      ["isSaving", true],
      ["isSaving", false],
    ]);
  });

  it("warns when the chosen extension reopens as another language", async () => {
    const root = fakeRoot({ ...sampleWorkspace(), activeDocumentId: "list" }, {
      saveDocumentFile: vi.fn(async () => "/home/ada/flow.puml"),
    });
    await saveDocumentAs(root.state(), root.ports);
    expect(documentOf(root.workspace, "list")).toMatchObject({ name: "flow.puml", language: "mermaid", dirty: false });
    expect(root.notice).toBe("Saved as “flow.puml”. That extension reopens as PlantUML, not Mermaid.");
  });

  it("leaves the document unsaved when text was typed while the save ran", async () => {
    const written = deferred<string | null>();
    const root = fakeRoot(sampleWorkspace(), { saveDocumentFile: vi.fn(() => written.promise) });
    const saving = saveDocument(root.state(), root.ports);
    root.ports.updateWorkspace((current) => ({
      ...current,
      documents: current.documents.map((d) => (d.id === "notes" ? { ...d, source: "typed meanwhile" } : d)),
    }));
    written.resolve("/tmp/notes.puml");
    await saving;
    expect(documentOf(root.workspace, "notes")).toMatchObject({
      source: "typed meanwhile",
      dirty: true,
      path: "/tmp/notes.puml",
    });
    expect(root.synced[0]).toMatchObject({ source: "source of notes.puml", dirty: false });
  });

  it.each([
    ["cancelled", async () => null, "earlier notice"],
    [
      "failing",
      async () => Promise.reject(new Error("No space left on device (os error 28)")),
      "Could not save the document: No space left on device (os error 28)",
    ],
  ])("a %s save leaves the document unsaved, notice %j", async (_, saveDocumentFile, notice) => {
    const root = fakeRoot(sampleWorkspace(), { saveDocumentFile: vi.fn(saveDocumentFile) });
    const before = root.workspace;
    await saveDocumentAs(root.state(), root.ports);
    expect(root.workspace).toBe(before);
    expect(root.synced).toEqual([]);
    expect(root.notice).toBe(notice);
    expect(root.isSaving).toBe(false);
  });
});

describe("saving over a file another program changed", () => {
  const known = { size: 30, modified: "1765950000.000000001" };
  const changed = { size: 31, modified: "1765950099.000000002" };

  // "flow" is bound to /home/ada/flow.mmd and has unsaved edits; its file was read with the `known` stamp.
  function editedFlow(onDisk: typeof known | null, choice: "ok" | "other" | "cancel" = "cancel") {
    const workspace = sampleWorkspace();
    const flow = { ...documentOf(workspace, "flow")!, source: "flowchart LR\n  mine", dirty: true, diskStamp: known };
    const root = fakeRoot(
      { ...workspace, documents: workspace.documents.map((d) => (d.id === "flow" ? flow : d)), activeDocumentId: "flow" },
      {
        fileStamp: vi.fn(async () => onDisk),
        chooseDialog: vi.fn(async () => choice),
        saveDocumentFile: vi.fn(async () => "/home/ada/flow.mmd"),
        readDiagramFile: vi.fn(async (path: string) => ({ path, content: "flowchart LR\n  theirs", stamp: changed })),
      },
    );
    return root;
  }

  it.each([
    ["the same version as read", known],
    ["a file that is gone (written back)", null],
  ])("writes without asking over %s", async (_, onDisk) => {
    const root = editedFlow(onDisk);
    await saveDocument(root.state(), root.ports);
    expect(root.ports.chooseDialog).not.toHaveBeenCalled();
    expect(root.ports.saveDocumentFile).toHaveBeenCalledTimes(1);
  });

  it("asks with Overwrite, Reload from disk and Cancel, naming the document", async () => {
    const root = editedFlow(changed);
    await saveDocument(root.state(), root.ports);
    expect(root.ports.chooseDialog).toHaveBeenCalledWith(expect.stringContaining("“flow.mmd” was changed on disk"), {
      title: "Changed on disk",
      kind: "warning",
      okLabel: "Overwrite",
      otherLabel: "Reload from disk",
      cancelLabel: "Cancel",
    });
  });

  it.each([
    ["Cancel writes nothing and keeps the edits", "cancel", 0, "flowchart LR\n  mine", true, known],
    ["Overwrite writes this version and keeps the new stamp", "ok", 1, "flowchart LR\n  mine", false, changed],
    ["Reload from disk takes the file's text instead", "other", 0, "flowchart LR\n  theirs", false, changed],
  ] as const)("%s", async (_, choice, writes, source, dirty, stamp) => {
    const root = editedFlow(changed, choice);
    await saveDocument(root.state(), root.ports);
    expect(root.ports.saveDocumentFile).toHaveBeenCalledTimes(writes);
    expect(documentOf(root.workspace, "flow")).toMatchObject({ source, dirty, diskStamp: stamp });
    expect(root.replaced).toEqual(choice === "other" ? [["flow", "flowchart LR\n  theirs"]] : []);
    expect(root.isSaving).toBe(false);
  });

  it("never asks on Save As: the save dialog itself asks before replacing a file", async () => {
    const root = editedFlow(changed);
    await saveDocumentAs(root.state(), root.ports);
    expect(root.ports.chooseDialog).not.toHaveBeenCalled();
  });
});
