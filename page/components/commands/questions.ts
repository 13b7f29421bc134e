/** The texts of the questions asked before something unsaved is discarded. */

import type { WorkspaceDocument, WorkspaceProject } from "../../foundations/documents";
import { translate } from "../../i18n";

/** Asked when a file is opened again while its document has edits that were never saved. */
export function reopenQuestion(document: Pick<WorkspaceDocument, "name">): string {
  return translate("dialog.reopenUnsaved", { name: document.name });
}

/** Asked before a save would write over changes another program made to the file. */
export function changedOnDiskQuestion(document: Pick<WorkspaceDocument, "name">): string {
  return translate("dialog.changedOnDisk", { name: document.name });
}

export function closeDocumentQuestion(document: Pick<WorkspaceDocument, "name">): string {
  return translate("dialog.closeDocumentConfirm", { name: document.name });
}

/** Names the project and how many of its documents would go, and how many of those are unsaved. */
export function deleteProjectQuestion(
  project: Pick<WorkspaceProject, "name">,
  documents: readonly Pick<WorkspaceDocument, "dirty">[],
): string {
  const count = documents.length;
  const unsaved = documents.filter((document) => document.dirty).length;
  const detail =
    unsaved > 0
      ? translate("dialog.deleteProjectDetailWithUnsaved", { count, unsaved })
      : translate("dialog.deleteProjectDetailPlain", { count });
  return translate("dialog.deleteProjectConfirm", { name: project.name, detail });
}
