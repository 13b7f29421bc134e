/**
 * Open, Save and Save As. They exclude each other: while one is under way (native dialog included)
 * another request of either kind is ignored.
 */

import { activeDocument } from "../../foundations/workspace";
import { translate } from "../../i18n";
import { askToConfirm } from "./confirm";
import { loadOpenedFile, recordSavedFile, savedCopy } from "./documentChanges";
import { failureNotice, savedFileNotice } from "./notices";
import type { CommandPorts, CommandState } from "./ports";
import { reopenQuestion } from "./questions";

function isBusy(state: CommandState): boolean {
  return state.isOpening || state.isSaving;
}

type OpenPorts = Pick<CommandPorts, "openDiagramFile" | "updateWorkspace" | "setNotice" | "setBusy" | "confirmDialog">;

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
    ports.setNotice(null);
  } catch (reason) {
    ports.setNotice(failureNotice("app.openDocumentError", reason));
  } finally {
    ports.setBusy("isOpening", false);
  }
}

type SavePorts = Pick<
  CommandPorts,
  "saveDocumentFile" | "updateWorkspace" | "setNotice" | "setBusy" | "scheduleCloudSync"
>;

async function saveActive(state: CommandState, ports: SavePorts, saveAs: boolean): Promise<void> {
  if (isBusy(state)) return;
  const snapshot = activeDocument(state.workspace);
  if (snapshot === undefined) return;
  ports.setBusy("isSaving", true);
  try {
    const path = await ports.saveDocumentFile(snapshot.source, snapshot.language, snapshot.path ?? null, saveAs);
    if (path === null) return;
    ports.updateWorkspace((current) => recordSavedFile(current, snapshot, path));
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
