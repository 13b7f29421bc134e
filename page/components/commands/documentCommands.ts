/** Renaming, closing and moving a document of the workspace. */

import { displayName, normaliseDocumentName, type WorkspaceDocument } from "../../foundations/documents";
import { languageExtension } from "../../foundations/languages";
import { translate } from "../../i18n";
import { askToConfirm } from "./confirm";
import { moveDocumentTo, removeDocument, renameDocumentTo } from "./documentChanges";
import { failureNotice } from "./notices";
import type { CommandPorts, CommandState } from "./ports";
import { closeDocumentQuestion } from "./questions";

function findDocument(state: CommandState, documentId: string): WorkspaceDocument | undefined {
  return state.workspace.documents.find((document) => document.id === documentId);
}

type RenamePorts = Pick<CommandPorts, "showNameDialog" | "renameFileOnDisk" | "updateWorkspace" | "setNotice">;

/** Gives a document a new name; the file of a bound document is renamed on disk first. */
async function applyRename(ports: RenamePorts, document: WorkspaceDocument, name: string): Promise<void> {
  if (name === document.name) return;
  if (document.path === undefined) {
    ports.updateWorkspace((current) => renameDocumentTo(current, document.id, name));
    return;
  }
  try {
    const path = await ports.renameFileOnDisk(document.path, name);
    ports.updateWorkspace((current) => renameDocumentTo(current, document.id, name, path));
    ports.setNotice(null);
  } catch (reason) {
    ports.setNotice(failureNotice("app.renameFileError", reason));
  }
}

/**
 * Asks for a document's new name. The typed name always ends in the document's language's extension,
 * so renaming a bound document can change its file's extension on disk.
 */
export function renameDocument(state: CommandState, ports: RenamePorts, documentId: string): void {
  const document = findDocument(state, documentId);
  if (document === undefined) return;
  ports.showNameDialog({
    title: translate("dialog.renameDocumentTitle"),
    label: translate("common.documentName"),
    initialValue: displayName(document.name),
    suffix: `.${languageExtension(document.language)}`,
    okLabel: translate("common.rename"),
    onSubmit: (text) => {
      void applyRename(ports, document, normaliseDocumentName(text, document.language));
    },
  });
}

type ClosePorts = Pick<CommandPorts, "confirmDialog" | "setNotice" | "updateWorkspace">;

/** Removes a document from the workspace, asking first when it has unsaved changes. */
export async function closeDocument(state: CommandState, ports: ClosePorts, documentId: string): Promise<void> {
  const document = findDocument(state, documentId);
  if (document === undefined) return;
  if (document.dirty) {
    const confirmed = await askToConfirm(ports, closeDocumentQuestion(document), translate("dialog.discardAndClose"));
    if (!confirmed) return;
  }
  ports.updateWorkspace((current) => removeDocument(current, documentId));
}

/** Moves a document into another project. */
export function moveDocument(
  ports: Pick<CommandPorts, "updateWorkspace">,
  documentId: string,
  projectId: string,
): void {
  ports.updateWorkspace((current) => moveDocumentTo(current, documentId, projectId));
}
