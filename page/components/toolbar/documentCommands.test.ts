import { describe, expect, it } from "vitest";
import { translate } from "../../i18n";
import { fileButtonRows, NEW_MENU_ROWS } from "./documentCommands";

describe("the New menu", () => {
  it("offers the languages in the fixed order, each with its own command", () => {
    expect(NEW_MENU_ROWS).toEqual([
      { language: "mermaid", command: "onNewMermaid" },
      { language: "plantuml", command: "onNewPlantUML" },
      { language: "graphviz", command: "onNewGraphviz" },
      { language: "d2", command: "onNewD2" },
    ]);
  });
});

describe("fileButtonRows", () => {
  it.each([
    [false, false, false, ["Open a diagram file", "Save", "Save As"]],
    [true, false, true, ["Opening…", "Opening…", "Opening…"]],
    [false, true, true, ["Saving…", "Saving…", "Saving…"]],
    [true, true, true, ["Opening…", "Opening…", "Opening…"]],
  ])("opening %s, saving %s: disabled %s, tooltips %j", (isOpening, isSaving, disabled, titles) => {
    const rows = fileButtonRows({ isOpening, isSaving });
    expect(rows.map((row) => row.disabled)).toEqual([disabled, disabled, disabled]);
    expect(rows.map((row) => translate(row.titleKey))).toEqual(titles);
  });

  it("keeps the labels and commands while busy", () => {
    for (const activity of [{ isOpening: false, isSaving: false }, { isOpening: true, isSaving: true }]) {
      const rows = fileButtonRows(activity);
      expect(rows.map((row) => translate(row.labelKey))).toEqual(["Open", "Save", "Save As"]);
      expect(rows.map((row) => row.command)).toEqual(["onOpen", "onSave", "onSaveAs"]);
    }
  });
});
