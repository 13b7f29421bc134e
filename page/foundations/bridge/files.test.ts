import { beforeEach, describe, expect, it } from "vitest";
import { type FakeShell, installFakeShell } from "../../testing/fakeShell";
import { openDiagramFile, renameFileOnDisk, saveBytesAs, saveDocumentFile, saveFileAs } from "./files";

let shell: FakeShell;

beforeEach(() => {
  shell = installFakeShell();
});

describe("openDiagramFile", () => {
  it("asks for one diagram file and reads it, with the stamp it had when read", async () => {
    const stamp = { size: 18, modified: "1765950000.000000001" };
    shell.answer("dialog_open", "/home/ana/flow.puml");
    shell.answer("file_stamp", stamp);
    shell.answer("read_text_file", "@startuml\n@enduml\n");

    await expect(openDiagramFile()).resolves.toEqual({
      path: "/home/ana/flow.puml",
      content: "@startuml\n@enduml\n",
      stamp,
    });
    expect(shell.requests).toEqual([
      {
        command: "dialog_open",
        args: {
          filters: [
            {
              name: "Diagrams",
              extensions: [
                "d2", "mmd", "mermaid", "puml", "plantuml", "pu", "uml", "dot", "gv", "graphviz", "md", "txt",
              ],
            },
          ],
          multiple: false,
          directory: false,
        },
      },
      { command: "file_stamp", args: { path: "/home/ana/flow.puml" } },
      { command: "read_text_file", args: { path: "/home/ana/flow.puml" } },
    ]);
  });

  it.each([
    ["cancelled", null],
    ["a list of paths", ["/a.mmd", "/b.mmd"]],
  ])("resolves with null and reads nothing when the dialog answers %s", async (_case, answer) => {
    shell.answer("dialog_open", answer);
    await expect(openDiagramFile()).resolves.toBeNull();
    expect(shell.commands()).toEqual(["dialog_open"]);
  });

  it("rejects with the read failure unchanged", async () => {
    const failure = new Error("Permission denied (os error 13)");
    shell.answer("dialog_open", "/root/secret.mmd");
    shell.answer("read_text_file", () => {
      throw failure;
    });
    await expect(openDiagramFile()).rejects.toBe(failure);
  });
});

describe("saveDocumentFile", () => {
  it("writes a plain save of a document with a path without any dialog", async () => {
    await expect(saveDocumentFile("digraph {}", "graphviz", "/home/ana/g.dot")).resolves.toBe("/home/ana/g.dot");
    expect(shell.requests).toEqual([
      { command: "write_text_file", args: { path: "/home/ana/g.dot", content: "digraph {}" } },
    ]);
  });

  it.each([
    ["new Graphviz document", "graphviz", undefined, false, "diagram.dot", "Graphviz", "dot"],
    ["new document with an empty path", "d2", "", false, "diagram.d2", "D2", "d2"],
    ["Save As with a path", "plantuml", "/home/ana/flow.puml", true, "/home/ana/flow.puml", "PlantUML", "puml"],
    ["Save As without a path", "mermaid", null, true, "diagram.mmd", "Mermaid", "mmd"],
    ["unknown language", "bpmn", undefined, false, "diagram.txt", "diagramLanguage.bpmn", "txt"],
  ])("%s offers %s with one filter", async (_case, language, currentPath, saveAs, defaultPath, name, extension) => {
    shell.answer("dialog_save", "/home/ana/picked");

    await expect(saveDocumentFile("text", language, currentPath, saveAs)).resolves.toBe("/home/ana/picked");
    expect(shell.requests).toEqual([
      { command: "dialog_save", args: { defaultPath, filters: [{ name, extensions: [extension] }] } },
      { command: "write_text_file", args: { path: "/home/ana/picked", content: "text" } },
    ]);
  });

  it("resolves with null and writes nothing when the dialog is cancelled", async () => {
    shell.answer("dialog_save", null);
    await expect(saveDocumentFile("text", "mermaid", "/home/ana/a.mmd", true)).resolves.toBeNull();
    expect(shell.commands()).toEqual(["dialog_save"]);
  });

  it("rejects with the write failure unchanged", async () => {
    shell.answer("write_text_file", () => {
      throw new Error("No space left on device (os error 28)");
    });
    await expect(saveDocumentFile("text", "mermaid", "/home/ana/a.mmd")).rejects.toThrow(
      "No space left on device (os error 28)",
    );
  });
});

describe("exports", () => {
  it("saveFileAs always asks, offering diagram.<extension> under a filter named by the extension", async () => {
    shell.answer("dialog_save", "/home/ana/out.svg");

    await expect(saveFileAs("<svg/>", "svg")).resolves.toBe("/home/ana/out.svg");
    expect(shell.requests).toEqual([
      { command: "dialog_save", args: { defaultPath: "diagram.svg", filters: [{ name: "SVG", extensions: ["svg"] }] } },
      { command: "write_text_file", args: { path: "/home/ana/out.svg", content: "<svg/>" } },
    ]);
  });

  it("saveBytesAs sends the bytes as a plain list of numbers", async () => {
    shell.answer("dialog_save", "/home/ana/out.png");

    await expect(saveBytesAs(new Uint8Array([137, 80, 0, 255]), "png")).resolves.toBe("/home/ana/out.png");
    expect(shell.requests).toEqual([
      { command: "dialog_save", args: { defaultPath: "diagram.png", filters: [{ name: "PNG", extensions: ["png"] }] } },
      { command: "write_binary_file", args: { path: "/home/ana/out.png", bytes: [137, 80, 0, 255] } },
    ]);
  });

  it.each([
    ["saveFileAs", () => saveFileAs("x", "mmd")],
    ["saveBytesAs", () => saveBytesAs([1], "gif")],
  ])("%s resolves with null and writes nothing when cancelled", async (_name, save) => {
    shell.answer("dialog_save", null);
    await expect(save()).resolves.toBeNull();
    expect(shell.commands()).toEqual(["dialog_save"]);
  });
});

describe("renameFileOnDisk", () => {
  it.each([
    ["/home/ana/flow.mmd", "plan.mmd", "/home/ana/plan.mmd"],
    ["C:\\Users\\ana\\flow.puml", "plan.puml", "C:\\Users\\ana\\plan.puml"],
    ["C:\\Users/ana\\docs/flow.dot", "plan.dot", "C:\\Users/ana\\plan.dot"],
    ["flow.d2", "plan.d2", "plan.d2"],
  ])("renames %s to %s as %s", async (path, newName, newPath) => {
    await expect(renameFileOnDisk(path, newName)).resolves.toBe(newPath);
    expect(shell.requests).toEqual([{ command: "rename_file", args: { from: path, to: newPath } }]);
  });

  it.each([
    ["/home/ana/flow.mmd", "flow.mmd"],
    ["C:\\Users\\ana\\flow.puml", "flow.puml"],
  ])("renaming %s to its own name calls nothing", async (path, newName) => {
    await expect(renameFileOnDisk(path, newName)).resolves.toBe(path);
    expect(shell.requests).toEqual([]);
  });

  it("passes the shell's refusal on as the rejection", async () => {
    shell.answer("rename_file", () => {
      throw new Error("A file with that name already exists.");
    });
    await expect(renameFileOnDisk("/home/ana/a.mmd", "b.mmd")).rejects.toThrow("A file with that name already exists.");
  });
});
