/**
 * What the sidebar lists: the projects in workspace order with their documents, narrowed by the search
 * field. A document matches when its file name or its language's display name contains the search
 * text, ignoring case.
 */

import type { WorkspaceDocument, WorkspaceProject } from "../../foundations/documents";
import type { Workspace } from "../../foundations/workspace";

export interface ProjectListing {
  readonly project: WorkspaceProject;
  /** The documents shown under the project: all of them, or the matches while searching. */
  readonly documents: readonly WorkspaceDocument[];
}

export interface SidebarListing {
  /** Whether the search text is not empty. */
  readonly searching: boolean;
  /** Every project when not searching; only projects with a match while searching. */
  readonly groups: readonly ProjectListing[];
  readonly matchCount: number;
  readonly projectCount: number;
  readonly documentCount: number;
}

/** The display name of a diagram language in the current interface language. */
export type LanguageName = (language: string) => string;

/** The field's text as it is compared: without surrounding white space, in lower case. */
export function searchText(query: string): string {
  return query.trim().toLowerCase();
}

export function documentMatches(document: WorkspaceDocument, text: string, languageName: LanguageName): boolean {
  return (
    text === "" ||
    document.name.toLowerCase().includes(text) ||
    languageName(document.language).toLowerCase().includes(text)
  );
}

export function listProjects(workspace: Workspace, query: string, languageName: LanguageName): SidebarListing {
  const text = searchText(query);
  const searching = text !== "";
  const everyGroup = workspace.projects.map((project) => ({
    project,
    documents: workspace.documents.filter(
      (document) => document.projectId === project.id && documentMatches(document, text, languageName),
    ),
  }));
  return {
    searching,
    groups: searching ? everyGroup.filter((group) => group.documents.length > 0) : everyGroup,
    matchCount: everyGroup.reduce((sum, group) => sum + group.documents.length, 0),
    projectCount: workspace.projects.length,
    documentCount: workspace.documents.length,
  };
}
