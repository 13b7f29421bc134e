/**
 * Reading the workspace from local storage at start. Malformed projects and documents are dropped one
 * by one and the rest is repaired, so the result is always usable.
 */

import type { WorkspaceDocument, WorkspaceProject } from "../documents";
import type { TextStorage } from "../settings/textStorage";
import { defaultWorkspace, normaliseWorkspace, type Workspace } from "./workspace";
import { WORKSPACE_STORAGE_KEY, workspaceStorage } from "./workspacePersistence";

type StoredObject = Readonly<Record<string, unknown>>;

function isObject(value: unknown): value is StoredObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function hasTexts(value: StoredObject, names: readonly string[]): boolean {
  return names.every((name) => typeof value[name] === "string");
}

function storedList(value: unknown): readonly unknown[] {
  return Array.isArray(value) ? value : [];
}

function storedProjects(value: unknown): WorkspaceProject[] {
  return storedList(value)
    .filter(isObject)
    .filter((entry) => hasTexts(entry, ["id", "name"])) as unknown as WorkspaceProject[];
}

/**
 * Documents are taken whole once their texts are in place. The language is not checked: a language
 * this build does not know stays as stored. `dirty` and `path` are not checked either, but a document
 * stored without `dirty` is not dirty.
 */
function storedDocuments(value: unknown): WorkspaceDocument[] {
  return storedList(value)
    .filter(isObject)
    .filter((entry) => hasTexts(entry, ["id", "projectId", "name", "source", "language"]))
    .map((entry) => (Object.hasOwn(entry, "dirty") ? entry : { ...entry, dirty: false })) as unknown as WorkspaceDocument[];
}

/** The workspace parsed from stored text, repaired. */
export function workspaceFromText(text: string): Workspace {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return defaultWorkspace();
  }
  const stored: StoredObject = isObject(parsed) ? parsed : {};
  return normaliseWorkspace({
    projects: storedProjects(stored.projects),
    documents: storedDocuments(stored.documents),
    activeDocumentId: typeof stored.activeDocumentId === "string" ? stored.activeDocumentId : "",
  });
}

/** The record to start with: the stored workspace, repaired, or a new one. Never fails. */
export function loadWorkspace(storage: TextStorage | null = workspaceStorage()): Workspace {
  let text: string | null = null;
  try {
    text = storage?.getItem(WORKSPACE_STORAGE_KEY) ?? null;
  } catch {
    text = null;
  }
  return text === null ? defaultWorkspace() : workspaceFromText(text);
}
