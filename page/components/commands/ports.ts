/**
 * What the document and project commands read and what they are given to act with. The root component
 * owns every piece of state; a command sees a snapshot of it and changes it only through these ports.
 */

import {
  chooseDialog,
  type ChoiceOptions,
  confirmDialog,
  type ConfirmOptions,
  fileStamp,
  openDiagramFile,
  type OpenedFile,
  readDiagramFile,
  renameFileOnDisk,
  saveDocumentFile,
} from "../../foundations/bridge";
import type { FileStamp, WorkspaceDocument } from "../../foundations/documents";
import type { DiagramLanguage } from "../../foundations/languages";
import type { Workspace } from "../../foundations/workspace";

/** The state a command reads when it starts. */
export interface CommandState {
  readonly workspace: Workspace;
  readonly isOpening: boolean;
  readonly isSaving: boolean;
}

export type BusyFlag = "isOpening" | "isSaving";

/** A change of the workspace, applied to the record as it is when the change lands. */
export type WorkspaceChange = (current: Workspace) => Workspace;

/** One request for the name dialog. */
export interface NameDialogRequest {
  /** Heading, and the dialog's accessible name. */
  readonly title: string;
  /** The field's label and accessible name. */
  readonly label: string;
  readonly initialValue: string;
  /** Shown after the field, not editable (".mmd"). */
  readonly suffix?: string;
  readonly okLabel: string;
  /** Called with the entered text, surrounding white space removed, never empty. */
  readonly onSubmit: (text: string) => void;
}

/** The desktop operations the commands use; `desktopPorts` holds the real ones. */
export interface DesktopPorts {
  readonly openDiagramFile: () => Promise<OpenedFile | null>;
  readonly saveDocumentFile: (
    source: string,
    language: DiagramLanguage,
    currentPath: string | null,
    saveAs: boolean,
  ) => Promise<string | null>;
  readonly renameFileOnDisk: (path: string, newName: string) => Promise<string>;
  readonly confirmDialog: (message: string, options: ConfirmOptions) => Promise<boolean>;
  readonly chooseDialog: (message: string, options: ChoiceOptions) => Promise<"ok" | "other" | "cancel">;
  /** The file's stamp now; null when nothing is there or it cannot be told. */
  readonly fileStamp: (path: string) => Promise<FileStamp | null>;
  readonly readDiagramFile: (path: string) => Promise<OpenedFile>;
}

export const desktopPorts: DesktopPorts = {
  openDiagramFile,
  saveDocumentFile,
  renameFileOnDisk,
  confirmDialog,
  chooseDialog,
  fileStamp,
  readDiagramFile,
};

/** The root component's side. */
export interface ShellPorts {
  /** Must apply `change` to the latest workspace (a functional state update). */
  readonly updateWorkspace: (change: WorkspaceChange) => void;
  /** The toolbar's one-line notice, already translated; null clears it. */
  readonly setNotice: (notice: string | null) => void;
  readonly setBusy: (flag: BusyFlag, value: boolean) => void;
  readonly showNameDialog: (request: NameDialogRequest) => void;
  /** Called after every successful save to disk, with the document as saved. */
  readonly scheduleCloudSync: (document: WorkspaceDocument) => void;
  /** A document's text was replaced by its file's: the preview shows the new text when it is the active one. */
  readonly showReplacedText: (documentId: string, text: string) => void;
}

export type CommandPorts = DesktopPorts & ShellPorts;
