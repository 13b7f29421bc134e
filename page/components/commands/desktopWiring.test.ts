import { describe, expect, it } from "vitest";
import { installFakeShell, settle } from "../../testing/fakeShell";
import { commandSet } from "./commandSet";
import { desktopPorts } from "./ports";
import { documentOf, fakeRoot, sampleWorkspace } from "./testWorkspace";

/** The commands over the real desktop bridge, with a stand-in shell behind it. */
function wiredRoot(answers: Parameters<typeof installFakeShell>[0]) {
  const shell = installFakeShell(answers);
  const root = fakeRoot(sampleWorkspace(), desktopPorts);
  const commands = () => commandSet(root.state(), root.ports);
  return { shell, root, commands };
}

describe("document commands over the desktop bridge", () => {
  it("renames a file with a Windows path in its own folder", async () => {
    const { shell, root, commands } = wiredRoot({ rename_file: null });
    commands().renameDocument("graph");
    root.lastDialog().onSubmit("deps");
    await settle();
    expect(shell.requests).toEqual([
      { command: "rename_file", args: { from: "C:\\work\\graph.dot", to: "C:\\work\\deps.dot" } },
    ]);
    expect(documentOf(root.workspace, "graph")).toMatchObject({ name: "deps.dot", path: "C:\\work\\deps.dot" });
  });

  it("saves a never-saved document through the save dialog, suggesting diagram plus its extension", async () => {
    const stamp = { size: 20, modified: "1765950000.000000001" };
    const { shell, root, commands } = wiredRoot({ dialog_save: "/home/ada/seq.puml", write_text_file: null, file_stamp: stamp });
    await commands().saveDocument();
    // The written file's stamp is kept, to notice a change another program makes to it later.
    expect(shell.commands()).toEqual(["dialog_save", "write_text_file", "file_stamp"]);
    expect(shell.requests[0]?.args).toMatchObject({ defaultPath: "diagram.puml" });
    expect(shell.requests[1]?.args).toEqual({ path: "/home/ada/seq.puml", content: "source of notes.puml" });
    expect(documentOf(root.workspace, "notes")).toMatchObject({ path: "/home/ada/seq.puml", dirty: false, diskStamp: stamp });
  });

  it("shows a refused write with the shell's own error text", async () => {
    const { root, commands } = wiredRoot({
      dialog_save: "/root/x.puml",
      write_text_file: () => {
        throw "Permission denied (os error 13)";
      },
    });
    await commands().saveDocumentAs();
    expect(root.notice).toBe("Could not save the document: Permission denied (os error 13)");
    expect(documentOf(root.workspace, "notes")?.dirty).toBe(true);
  });

  it("asks the native dialog before deleting a project with unsaved work, and deletes on its OK", async () => {
    const { shell, root, commands } = wiredRoot({ dialog_message: "Delete project" });
    await commands().deleteProject("work");
    expect(shell.requests[0]).toEqual({
      command: "dialog_message",
      args: {
        message: "Delete “Work” and its 3 document(s), 1 with unsaved changes?",
        title: "Unsaved changes",
        kind: "warning",
        okLabel: "Delete project",
        cancelLabel: "Keep editing",
      },
    });
    expect(root.workspace.projects.map((project) => project.id)).toEqual(["home"]);
  });
});
