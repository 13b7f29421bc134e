/**
 * The project and document records of the local workspace, and the rules for naming documents.
 */

import { makeId } from "./ids";
import {
  DIAGRAM_NAME_EXTENSIONS,
  type DiagramLanguage,
  languageExtension,
  lastPathComponent,
} from "./languages";

export interface WorkspaceProject {
  readonly id: string;
  readonly name: string;
}

export interface WorkspaceDocument {
  readonly id: string;
  readonly projectId: string;
  /** The file name including its extension; the bound file's name when `path` is set. */
  readonly name: string;
  readonly source: string;
  readonly language: DiagramLanguage;
  /** True while `source` differs from what was last loaded from or written to disk. */
  readonly dirty: boolean;
  /** Absolute path of the file the document is bound to; absent when never opened or saved. */
  readonly path?: string;
  /** The bound file as it was when last read or written here; a different stamp means someone else changed it. */
  readonly diskStamp?: FileStamp;
}

/** What tells one version of a file on disk from another. */
export interface FileStamp {
  readonly size: number;
  /** The modification time to the nanosecond, as "<seconds>.<nanoseconds>". */
  readonly modified: string;
}

export function sameFileStamp(a: FileStamp, b: FileStamp): boolean {
  return a.size === b.size && a.modified === b.modified;
}

/** The document fields a caller chooses when creating a document. */
export interface NewDocumentFields {
  readonly name: string;
  readonly source: string;
  readonly language: DiagramLanguage;
  readonly dirty: boolean;
  readonly path?: string;
  readonly diskStamp?: FileStamp;
}

/** What naming a new document needs to know about the workspace. */
export interface DocumentNameScope {
  readonly documents: readonly Pick<WorkspaceDocument, "projectId" | "name">[];
}

export const UNTITLED_PROJECT_NAME = "Untitled project";

const LAST_EXTENSION = /\.[^.]+$/;
const TRAILING_DIAGRAM_EXTENSION = new RegExp(`\\.(?:${DIAGRAM_NAME_EXTENSIONS.join("|")})$`, "i");

export function createProject(name: string): WorkspaceProject {
  const trimmed = name.trim();
  return { id: makeId("project"), name: trimmed === "" ? UNTITLED_PROJECT_NAME : trimmed };
}

export function createDocument(projectId: string, fields: NewDocumentFields): WorkspaceDocument {
  const document: WorkspaceDocument = {
    id: makeId("document"),
    projectId,
    name: fields.name,
    source: fields.source,
    language: fields.language,
    dirty: fields.dirty,
  };
  return {
    ...document,
    ...(fields.path === undefined ? {} : { path: fields.path }),
    ...(fields.diskStamp === undefined ? {} : { diskStamp: fields.diskStamp }),
  };
}

function withoutLastExtension(name: string): string {
  return name.replace(LAST_EXTENSION, "");
}

/**
 * A name for a new document that clashes with no document of the project, ignoring extensions and
 * case: base, then "base 2", "base 3"… followed by the language's extension.
 */
export function uniqueDocumentName(
  workspace: DocumentNameScope,
  projectId: string,
  base: string,
  language: string,
): string {
  const taken = new Set(
    workspace.documents
      .filter((document) => document.projectId === projectId)
      .map((document) => withoutLastExtension(document.name).toLowerCase()),
  );
  let candidate = base;
  for (let number = 2; taken.has(candidate.toLowerCase()); number += 1) {
    candidate = `${base} ${number}`;
  }
  return `${candidate}.${languageExtension(language)}`;
}

/**
 * The stored name for a name the user typed: one trailing diagram extension is dropped, surrounding
 * white space is removed, and the language's extension is appended. When nothing would be left, the
 * typed name is kept whole.
 */
export function normaliseDocumentName(typed: string, language: string): string {
  const stem = typed.replace(TRAILING_DIAGRAM_EXTENSION, "").trim();
  return `${stem === "" ? typed : stem}.${languageExtension(language)}`;
}

/** The name the interface shows: without the last extension, unless that leaves nothing. */
export function displayName(name: string): string {
  const stem = withoutLastExtension(name);
  return stem === "" ? name : stem;
}

/** The file name of a path; "diagram.<extension>" when the path ends in a separator. */
export function fileNameFromPath(path: string, language: string): string {
  const fileName = lastPathComponent(path);
  return fileName === "" ? `diagram.${languageExtension(language)}` : fileName;
}
