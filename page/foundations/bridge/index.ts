/** The page's only way to the desktop: shell commands, native dialogs and events from the shell. */

export { invokeCommand, type ArgsOf, type CommandArgs, type CommandName, type ResultOf } from "./commands";
export { errorText } from "./errors";
export {
  chooseDialog,
  confirmDialog,
  type ChoiceOptions,
  type ConfirmOptions,
  type FileFilter,
  type MessageKind,
} from "./dialogs";
export {
  fileStamp,
  openDiagramFile,
  readDiagramFile,
  saveDocumentFile,
  saveFileAs,
  saveBytesAs,
  renameFileOnDisk,
  type OpenedFile,
} from "./files";
export { type Unsubscribe } from "./events";
export {
  onCloseRequested,
  destroyWindow,
  type CloseRequestEvent,
  type CloseRequestHandler,
} from "./window";
export { onMenuEvent, setNativeMenuLanguage, type MenuEvent } from "./menu";
export { currentDeepLinks, onDeepLink } from "./deepLinks";
export { openExternalUrl } from "./browser";
export { onFileChanged, watchFile } from "./fileWatch";
