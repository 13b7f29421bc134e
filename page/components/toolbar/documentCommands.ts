/** The New menu and the file buttons (Open, Save, Save As). */

import { DIAGRAM_LANGUAGES, type DiagramLanguage } from "../../foundations/languages";
import type { ToolbarCommand } from "./toolbarProps";

export interface NewMenuRow {
  readonly language: DiagramLanguage;
  readonly command: ToolbarCommand;
}

const NEW_COMMAND: Readonly<Record<DiagramLanguage, ToolbarCommand>> = {
  mermaid: "onNewMermaid",
  plantuml: "onNewPlantUML",
  graphviz: "onNewGraphviz",
  d2: "onNewD2",
};

/** One item per language, in the fixed language order. */
export const NEW_MENU_ROWS: readonly NewMenuRow[] = DIAGRAM_LANGUAGES.map(({ value }) => ({
  language: value,
  command: NEW_COMMAND[value],
}));

export type FileButtonIcon = "open" | "save" | "saveAs";

export interface FileButtonRow {
  readonly id: "open" | "save" | "save-as";
  readonly icon: FileButtonIcon;
  readonly labelKey: string;
  readonly titleKey: string;
  readonly disabled: boolean;
  readonly command: ToolbarCommand;
}

export interface FileActivity {
  readonly isOpening: boolean;
  readonly isSaving: boolean;
}

const FILE_BUTTONS = [
  { id: "open", icon: "open", labelKey: "toolbar.open", titleKey: "toolbar.openTitle", command: "onOpen" },
  { id: "save", icon: "save", labelKey: "toolbar.save", titleKey: "toolbar.saveTitle", command: "onSave" },
  { id: "save-as", icon: "saveAs", labelKey: "toolbar.saveAs", titleKey: "toolbar.saveAsTitle", command: "onSaveAs" },
] as const;

/**
 * Open, Save and Save As. While a file is being opened or saved all three are disabled and their tooltip
 * says which of the two is under way (opening wins when both are).
 */
export function fileButtonRows({ isOpening, isSaving }: FileActivity): readonly FileButtonRow[] {
  const busyTitleKey = isOpening ? "toolbar.opening" : isSaving ? "toolbar.saving" : null;
  return FILE_BUTTONS.map((button) => ({
    ...button,
    titleKey: busyTitleKey ?? button.titleKey,
    disabled: busyTitleKey !== null,
  }));
}
