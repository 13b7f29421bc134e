import { beforeEach, describe, expect, it } from "vitest";
import { type FakeShell, installFakeShell } from "../../testing/fakeShell";
import { exportSource } from "./exporters";

let shell: FakeShell;
beforeEach(() => {
  shell = installFakeShell();
});

describe("exportSource", () => {
  it.each([
    ["plantuml", "puml", "PUML"],
    ["mermaid", "mmd", "MMD"],
    ["graphviz", "dot", "DOT"],
    ["d2", "d2", "D2"],
  ] as const)("a %s document is offered as diagram.%s under the filter %s and written as it is", async (language, extension, filter) => {
    shell.answer("dialog_save", `/home/ana/out.${extension}`);

    await exportSource("line one\nline two", language);

    expect(shell.requests).toEqual([
      { command: "dialog_save", args: { defaultPath: `diagram.${extension}`, filters: [{ name: filter, extensions: [extension] }] } },
      { command: "write_text_file", args: { path: `/home/ana/out.${extension}`, content: "line one\nline two" } },
    ]);
  });

  it("writes nothing when the dialog is cancelled, and passes the shell's write failure on", async () => {
    shell.answer("dialog_save", null);
    await expect(exportSource("x", "d2")).resolves.toBeUndefined();
    expect(shell.commands()).toEqual(["dialog_save"]);

    shell.answer("dialog_save", "/readonly/out.d2");
    shell.answer("write_text_file", () => {
      throw new Error("Permission denied");
    });
    await expect(exportSource("x", "d2")).rejects.toThrow("Permission denied");
  });
});
