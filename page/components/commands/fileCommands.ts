/**
 * Open, Save and Save As. They exclude each other: while one is under way (native dialog included)
 * another request of either kind is ignored.
 */

import { sameFileStamp, type WorkspaceDocument } from "../../foundations/documents";
import { activeDocument } from "../../foundations/workspace";
import { translate } from "../../i18n";
import { askToConfirm } from "./confirm";
import { loadOpenedFile, recordSavedFile, savedCopy } from "./documentChanges";
import { failureNotice, savedFileNotice } from "./notices";
import type { CommandPorts, CommandState } from "./ports";
import { changedOnDiskQuestion, reopenQuestion } from "./questions";

function isBusy(state: CommandState): boolean {
  return state.isOpening || state.isSaving;
}

type OpenPorts = Pick<
  CommandPorts,
  "openDiagramFile" | "updateWorkspace" | "setNotice" | "setBusy" | "confirmDialog" | "showReplacedText"
>;

/**
 * Lets the user pick a diagram file and shows it: reloaded when already open, else as a new document. A
 * document with unsaved edits is replaced by the file only when the user says so; otherwise it is just
 * shown, edits kept.
 */
export async function openDocument(state: CommandState, ports: OpenPorts): Promise<void> {
  if (isBusy(state)) return;
  ports.setBusy("isOpening", true);
  try {
    const file = await ports.openDiagramFile();
    if (file === null) return;
    const bound = state.workspace.documents.find((document) => document.path === file.path);
    if (bound?.dirty === true && bound.source !== file.content) {
      const replace = await askToConfirm(ports, reopenQuestion(bound), translate("dialog.replaceWithFile"));
      if (!replace) {
        ports.updateWorkspace((current) => ({ ...current, activeDocumentId: bound.id }));
        return;
      }
    }
    ports.updateWorkspace((current) => loadOpenedFile(current, file));
    if (bound !== undefined) ports.showReplacedText(bound.id, file.content);
    ports.setNotice(null);
  } catch (reason) {
    ports.setNotice(failureNotice("app.openDocumentError", reason));
  } finally {
    ports.setBusy("isOpening", false);
  }
}

type SavePorts = Pick<
  CommandPorts,
  | "saveDocumentFile"
  | "updateWorkspace"
  | "setNotice"
  | "setBusy"
  | "scheduleCloudSync"
  | "fileStamp"
  | "readDiagramFile"
  | "chooseDialog"
  | "showReplacedText"
>;

/**
 * Before a document is written over its own file: when another program changed that file since it was
 * read or written here, the user chooses (Cancel being the default). False when nothing is to be written.
 */
async function mayOverwrite(snapshot: WorkspaceDocument, path: string, ports: SavePorts): Promise<boolean> {
  if (snapshot.diskStamp === undefined) return true;
  const now = await ports.fileStamp(path);
  if (now === null || sameFileStamp(now, snapshot.diskStamp)) return true;
  const choice = await ports.chooseDialog(changedOnDiskQuestion(snapshot), {
    title: translate("dialog.changedOnDiskTitle"),
    kind: "warning",
    okLabel: translate("dialog.overwrite"),
    otherLabel: translate("dialog.reloadFromDisk"),
    cancelLabel: translate("common.cancel"),
  });
  if (choice === "other") await reloadFromDisk(snapshot.id, path, ports);
  return choice === "ok";
}

/** Replaces a document's text with its file's, as one edit the user can undo. */
export async function reloadFromDisk(
  documentId: string,
  path: string,
  ports: Pick<CommandPorts, "readDiagramFile" | "updateWorkspace" | "showReplacedText">,
): Promise<void> {
  const file = await ports.readDiagramFile(path);
  ports.updateWorkspace((current) => loadOpenedFile(current, file));
  ports.showReplacedText(documentId, file.content);
}

async function saveActive(state: CommandState, ports: SavePorts, saveAs: boolean): Promise<void> {
  if (isBusy(state)) return;
  const snapshot = activeDocument(state.workspace);
  if (snapshot === undefined) return;
  ports.setBusy("isSaving", true);
  try {
    if (!saveAs && snapshot.path !== undefined && !(await mayOverwrite(snapshot, snapshot.path, ports))) return;
    const path = await ports.saveDocumentFile(snapshot.source, snapshot.language, snapshot.path ?? null, saveAs);
    if (path === null) return;
    const stamp = await ports.fileStamp(path);
    ports.updateWorkspace((current) => recordSavedFile(current, snapshot, path, stamp));
    ports.scheduleCloudSync(savedCopy(snapshot, path));
    ports.setNotice(savedFileNotice(path, snapshot.language));
  } catch (reason) {
    ports.setNotice(failureNotice("app.saveDocumentError", reason));
  } finally {
    ports.setBusy("isSaving", false);
  }
}

/** Writes the active document to its file, asking for one only when it has none. */
export function saveDocument(state: CommandState, ports: SavePorts): Promise<void> {
  return saveActive(state, ports, false);
}

/** Writes the active document to a file the user picks. */
export function saveDocumentAs(state: CommandState, ports: SavePorts): Promise<void> {
  return saveActive(state, ports, true);
}
