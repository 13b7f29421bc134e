/**
 * The local workspace record: projects, their documents with full source text, and the active
 * document. Every change of the record goes through `normaliseWorkspace`, which keeps it usable.
 */

import { createDocument, createProject, type WorkspaceDocument, type WorkspaceProject } from "../documents";
import { sampleSource } from "./sampleSources";

export interface Workspace {
  /** Sidebar order; new projects are appended. */
  readonly projects: readonly WorkspaceProject[];
  /** All projects mixed; within a project, sidebar order. New documents are appended. */
  readonly documents: readonly WorkspaceDocument[];
  /** The document shown in the editor. */
  readonly activeDocumentId: string;
}

/** Untranslated: it is a stored name, not interface text. */
const DEFAULT_PROJECT_NAME = "default";
const UNTITLED_DOCUMENT_NAME = "Untitled.mmd";

function untitledDocument(projectId: string): WorkspaceDocument {
  return createDocument(projectId, {
    name: UNTITLED_DOCUMENT_NAME,
    source: sampleSource("mermaid"),
    language: "mermaid",
    dirty: false,
  });
}

/** A new workspace: one project named "default" holding one active, unchanged Mermaid sample. */
export function defaultWorkspace(): Workspace {
  const project = createProject(DEFAULT_PROJECT_NAME);
  const document = untitledDocument(project.id);
  return { projects: [project], documents: [document], activeDocumentId: document.id };
}

/**
 * The record repaired so that it holds at least one project and one document, every document belongs
 * to an existing project (strays move into the first one), and the active document exists.
 */
export function normaliseWorkspace(workspace: Workspace): Workspace {
  const [firstProject, ...otherProjects] = workspace.projects;
  const first = firstProject ?? createProject(DEFAULT_PROJECT_NAME);
  const projects = [first, ...otherProjects];
  const projectIds = new Set(projects.map((project) => project.id));
  const placed = workspace.documents.map((document) =>
    projectIds.has(document.projectId) ? document : { ...document, projectId: first.id },
  );
  const documents = placed.length > 0 ? placed : [untitledDocument(first.id)];
  const active = documents.some((document) => document.id === workspace.activeDocumentId)
    ? workspace.activeDocumentId
    : (documents[0]?.id ?? "");
  return { projects, documents, activeDocumentId: active };
}

/** The active document, else the first one; none only for a record that was never normalised. */
export function activeDocument(workspace: Workspace): WorkspaceDocument | undefined {
  return (
    workspace.documents.find((document) => document.id === workspace.activeDocumentId) ?? workspace.documents[0]
  );
}

/** The project's documents in sidebar order. */
export function documentsInProject(workspace: Workspace, projectId: string): WorkspaceDocument[] {
  return workspace.documents.filter((document) => document.projectId === projectId);
}
