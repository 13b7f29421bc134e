import { describe, expect, it } from "vitest";
import type { DiagramLanguage } from "../../foundations/languages";
import { failureNotice, savedFileNotice } from "./notices";
import { closeDocumentQuestion, deleteProjectQuestion } from "./questions";

describe("savedFileNotice", () => {
  it.each<[string, DiagramLanguage, string | null]>([
    ["/home/ada/diagram.mmd", "mermaid", null],
    ["/home/ada/readme.txt", "mermaid", null],
    ["/home/ada/FLOW.PUML", "plantuml", null],
    ["C:\\work\\deps.gv", "graphviz", null],
    ["/home/ada/flow.puml", "mermaid", "Saved as “flow.puml”. That extension reopens as PlantUML, not Mermaid."],
    ["C:\\work\\deps.txt", "graphviz", "Saved as “deps.txt”. That extension reopens as Mermaid, not Graphviz."],
    ["/srv/net", "d2", "Saved as “net”. That extension reopens as Mermaid, not D2."],
  ])("after writing %j as %j: %j", (path, language, notice) => {
    expect(savedFileNotice(path, language)).toBe(notice);
  });
});

describe("failureNotice", () => {
  it.each([
    [new Error("Permission denied (os error 13)"), "Could not save the document: Permission denied (os error 13)"],
    ["No such file or directory (os error 2)", "Could not save the document: No such file or directory (os error 2)"],
    [42, "Could not save the document: 42"],
  ])("shows %j as %j", (reason, text) => {
    expect(failureNotice("app.saveDocumentError", reason)).toBe(text);
  });
});

describe("questions", () => {
  it("names the document about to be closed", () => {
    expect(closeDocumentQuestion({ name: "flow.mmd" })).toBe(
      "“flow.mmd” has unsaved changes. Close it and discard them?",
    );
  });

  it.each([
    [[false], "Delete “Work” and its 1 document?"],
    [[false, false], "Delete “Work” and its 2 documents?"],
    [[false, true, false], "Delete “Work” and its 3 document(s), 1 with unsaved changes?"],
    [[true], "Delete “Work” and its 1 document(s), 1 with unsaved changes?"],
  ])("a project whose documents are dirty %j asks %j", (dirtyFlags, question) => {
    const documents = dirtyFlags.map((dirty) => ({ dirty }));
    expect(deleteProjectQuestion({ name: "Work" }, documents)).toBe(question);
  });
});
