/** Changes of the workspace made by the project commands: new, normalised records. */

import { createDocument, createProject, type NewDocumentFields } from "../../foundations/documents";
import { normaliseWorkspace, type Workspace } from "../../foundations/workspace";

/** A new project at the end of the list holding one new document, which becomes active. */
export function addProject(workspace: Workspace, name: string, firstDocument: NewDocumentFields): Workspace {
  const project = createProject(name);
  const document = createDocument(project.id, firstDocument);
  return normaliseWorkspace({
    projects: [...workspace.projects, project],
    documents: [...workspace.documents, document],
    activeDocumentId: document.id,
  });
}

export function renameProjectTo(workspace: Workspace, projectId: string, name: string): Workspace {
  if (!workspace.projects.some((project) => project.id === projectId)) return workspace;
  return normaliseWorkspace({
    ...workspace,
    projects: workspace.projects.map((project) => (project.id === projectId ? { ...project, name } : project)),
  });
}

/** The project and all its documents leave the workspace; files on disk stay. */
export function removeProject(workspace: Workspace, projectId: string): Workspace {
  if (!workspace.projects.some((project) => project.id === projectId)) return workspace;
  return normaliseWorkspace({
    ...workspace,
    projects: workspace.projects.filter((project) => project.id !== projectId),
    documents: workspace.documents.filter((document) => document.projectId !== projectId),
  });
}
