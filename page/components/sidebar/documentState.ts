/** How a document row describes whether its document is saved. */

import type { WorkspaceDocument } from "../../foundations/documents";

export function hasPath(document: WorkspaceDocument): boolean {
  return document.path !== undefined && document.path !== "";
}

/** The catalogue key of the state text shown under a document's name. */
export function documentStateKey(document: WorkspaceDocument): string {
  if (!hasPath(document)) return "sidebar.notSavedYet";
  return document.dirty ? "sidebar.unsavedChanges" : "sidebar.saved";
}
