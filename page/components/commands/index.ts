/** The document and project commands, the name dialog they ask through, and the ports they act with. */

export { commandSet, type CommandSet } from "./commandSet";
export { newDocument, newDocumentFromTemplate, type DocumentTemplate } from "./newDocumentCommands";
export { openDocument, reloadFromDisk, saveDocument, saveDocumentAs } from "./fileCommands";
export { followDiskChange, stillUnanswered, type UnansweredDiskChange } from "./diskChanges";
export { renameDocument, closeDocument, moveDocument } from "./documentCommands";
export { newProject, renameProject, deleteProject } from "./projectCommands";
export { askToConfirm } from "./confirm";
export { NameDialog, type NameDialogProps } from "./NameDialog";
export {
  desktopPorts,
  type BusyFlag,
  type CommandPorts,
  type CommandState,
  type DesktopPorts,
  type NameDialogRequest,
  type ShellPorts,
  type WorkspaceChange,
} from "./ports";
