/** The toolbar across the top of the main window. */

export { Toolbar } from "./Toolbar";
export type { AppearanceUpdate, ToolbarCommand, ToolbarCommands, ToolbarPanel, ToolbarProps } from "./toolbarProps";
