/**
 * Changes of the workspace made by the document commands. Each takes a record and gives a new,
 * normalised one; a change that does not apply (an unknown id) gives the record back unchanged.
 */

import type { OpenedFile } from "../../foundations/bridge";
import {
  createDocument,
  fileNameFromPath,
  type FileStamp,
  type NewDocumentFields,
  type WorkspaceDocument,
} from "../../foundations/documents";
import { languageFromPath } from "../../foundations/languages";
import { activeDocument, normaliseWorkspace, type Workspace } from "../../foundations/workspace";

/** Where new documents go: the active document's project, else the first project. */
export function currentProjectId(workspace: Workspace): string {
  return activeDocument(workspace)?.projectId ?? workspace.projects[0]?.id ?? "";
}

export function withDocument(
  workspace: Workspace,
  documentId: string,
  change: (document: WorkspaceDocument) => WorkspaceDocument,
): Workspace {
  if (!workspace.documents.some((document) => document.id === documentId)) return workspace;
  return normaliseWorkspace({
    ...workspace,
    documents: workspace.documents.map((document) => (document.id === documentId ? change(document) : document)),
  });
}

/** A new document at the end of the list, made active. */
export function addDocument(workspace: Workspace, projectId: string, fields: NewDocumentFields): Workspace {
  const document = createDocument(projectId, fields);
  return normaliseWorkspace({
    ...workspace,
    documents: [...workspace.documents, document],
    activeDocumentId: document.id,
  });
}

/**
 * A file read from disk: the document bound to exactly that path is reloaded (unsaved edits are
 * replaced), otherwise a new document in the current project takes it. Either way it becomes active.
 */
export function loadOpenedFile(workspace: Workspace, file: OpenedFile): Workspace {
  const bound = workspace.documents.find((document) => document.path === file.path);
  if (bound !== undefined) {
    return normaliseWorkspace({
      ...workspace,
      documents: workspace.documents.map((document) =>
        document === bound ? withDiskStamp({ ...document, source: file.content, dirty: false }, file.stamp) : document,
      ),
      activeDocumentId: bound.id,
    });
  }
  const language = languageFromPath(file.path);
  return addDocument(workspace, currentProjectId(workspace), {
    name: fileNameFromPath(file.path, language),
    source: file.content,
    language,
    dirty: false,
    path: file.path,
    ...(file.stamp == null ? {} : { diskStamp: file.stamp }),
  });
}

/** The snapshot as it now stands on disk: bound to `path`, named after it, saved. */
export function savedCopy(snapshot: WorkspaceDocument, path: string): WorkspaceDocument {
  return { ...snapshot, path, name: fileNameFromPath(path, snapshot.language), dirty: false };
}

/**
 * The document of a finished save, bound to the written path. It stays unsaved when its text changed
 * after the snapshot was taken.
 */
export function recordSavedFile(
  workspace: Workspace,
  snapshot: WorkspaceDocument,
  path: string,
  stamp?: FileStamp | null,
): Workspace {
  return withDocument(workspace, snapshot.id, (document) =>
    withDiskStamp(
      {
        ...document,
        path,
        name: fileNameFromPath(path, document.language),
        dirty: document.source !== snapshot.source,
      },
      stamp,
    ),
  );
}

/** The document with the stamp of its file as just read or written; without one when it is not known. */
function withDiskStamp(document: WorkspaceDocument, stamp: FileStamp | null | undefined): WorkspaceDocument {
  const { diskStamp: _old, ...rest } = document;
  return stamp == null ? rest : { ...rest, diskStamp: stamp };
}

/** A new name, and a new path when the file on disk was renamed too. */
export function renameDocumentTo(workspace: Workspace, documentId: string, name: string, path?: string): Workspace {
  return withDocument(workspace, documentId, (document) =>
    path === undefined ? { ...document, name } : { ...document, name, path },
  );
}

/** The document leaves the workspace; its file on disk stays. */
export function removeDocument(workspace: Workspace, documentId: string): Workspace {
  if (!workspace.documents.some((document) => document.id === documentId)) return workspace;
  return normaliseWorkspace({
    ...workspace,
    documents: workspace.documents.filter((document) => document.id !== documentId),
  });
}

/** The document joins another existing project, staying active if it was. */
export function moveDocumentTo(workspace: Workspace, documentId: string, projectId: string): Workspace {
  if (!workspace.projects.some((project) => project.id === projectId)) return workspace;
  return withDocument(workspace, documentId, (document) => ({ ...document, projectId }));
}
