/**
 * What a change of a bound file on disk means for its document: nothing (it is the version the document
 * knows), a new stamp only (same text), a silent reload (no unsaved edits), or a question (unsaved edits).
 */

import { sameFileStamp, type FileStamp, type WorkspaceDocument } from "../../foundations/documents";
import type { Workspace } from "../../foundations/workspace";
import { loadOpenedFile, withDocument } from "./documentChanges";
import type { CommandPorts } from "./ports";

export type DiskChangeReaction = "none" | "record" | "reload" | "ask";

/** Whether the file's stamp shows a version the document does not know; then its text is read. */
export function isNewVersion(document: Pick<WorkspaceDocument, "diskStamp">, stamp: FileStamp | null): boolean {
  if (stamp === null) return false; // gone: the document keeps its text, and a save writes it back
  return document.diskStamp === undefined || !sameFileStamp(document.diskStamp, stamp);
}

export function diskChangeReaction(document: Pick<WorkspaceDocument, "source" | "dirty">, content: string): DiskChangeReaction {
  if (content === document.source) return "record";
  return document.dirty ? "ask" : "reload";
}

/** The document knows its file's newest version, with the same text. */
export function recordDiskStamp(workspace: Workspace, documentId: string, stamp: FileStamp): Workspace {
  return withDocument(workspace, documentId, (document) => ({ ...document, diskStamp: stamp }));
}

type DiskPorts = Pick<CommandPorts, "fileStamp" | "readDiagramFile" | "updateWorkspace" | "showReplacedText">;

/** A document whose unsaved edits differ from a newer version of its file, as it was when that was found. */
export interface UnansweredDiskChange {
  readonly documentId: string;
  readonly knownStamp: FileStamp | undefined;
}

/**
 * Whether the user still has to choose: the document has unsaved edits and still knows only the version
 * of its file from before the change (a save or a reload since then answered it).
 */
export function stillUnanswered(
  change: UnansweredDiskChange | null,
  document: Pick<WorkspaceDocument, "id" | "dirty" | "diskStamp"> | undefined,
): boolean {
  if (change === null || document === undefined || document.id !== change.documentId || !document.dirty) return false;
  const known = change.knownStamp;
  const now = document.diskStamp;
  return known === undefined || now === undefined ? known === now : sameFileStamp(known, now);
}

/**
 * Follows a change of `path` on disk: a document without unsaved edits takes the file's text (one edit
 * the user can undo), one whose text is the file's only learns the new stamp. Resolves with the document
 * whose unsaved edits now differ from the file, for the user to decide; else null.
 */
export async function followDiskChange(
  workspace: Workspace,
  path: string,
  ports: DiskPorts,
): Promise<UnansweredDiskChange | null> {
  const document = workspace.documents.find((candidate) => candidate.path === path);
  if (document === undefined) return null;
  if (!isNewVersion(document, await ports.fileStamp(path))) return null;
  const file = await ports.readDiagramFile(path);
  const reaction = diskChangeReaction(document, file.content);
  const unanswered = { documentId: document.id, knownStamp: document.diskStamp };
  if (reaction === "ask") return unanswered;
  if (reaction === "record") {
    const stamp = file.stamp;
    if (stamp != null) ports.updateWorkspace((current) => recordDiskStamp(current, document.id, stamp));
    return null;
  }
  // Typing that came in meanwhile is never thrown away: the file then waits for the user's choice.
  let replaced = true;
  ports.updateWorkspace((current) => {
    const now = current.documents.find((candidate) => candidate.id === document.id);
    replaced = now !== undefined && !now.dirty && now.source === document.source;
    return replaced ? loadOpenedFile(current, file) : current;
  });
  if (!replaced) return unanswered;
  ports.showReplacedText(document.id, file.content);
  return null;
}
