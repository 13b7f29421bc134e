import type { MouseEvent } from "react";
import type { WorkspaceDocument, WorkspaceProject } from "../../foundations/documents";
import type { Workspace } from "../../foundations/workspace";
import { translate } from "../../i18n";
import { MoreIcon } from "../icons";
import { FlyoutButton } from "../menus";
import { DocumentRow } from "./DocumentRow";
import type { LanguageName } from "./projectListing";
import type { SidebarCommands } from "./sidebarCommands";
import { optionsLabel, projectMenuItems } from "./sidebarMenus";

export interface ProjectGroupProps {
  readonly workspace: Workspace;
  readonly project: WorkspaceProject;
  /** The documents listed under the project. */
  readonly documents: readonly WorkspaceDocument[];
  readonly folded: boolean;
  readonly languageName: LanguageName;
  readonly commands: SidebarCommands;
  readonly onToggleFolded: () => void;
  readonly onSelectDocument: (documentId: string) => void;
  readonly onContextMenu: (kind: "project" | "document", id: string, event: MouseEvent) => void;
}

/** A project's header, with its fold and options buttons, and its documents while unfolded. */
export function ProjectGroup({
  workspace,
  project,
  documents,
  folded,
  languageName,
  commands,
  onToggleFolded,
  onSelectDocument,
  onContextMenu,
}: ProjectGroupProps) {
  const listId = `project-${project.id}`;
  const label = optionsLabel(project.name);
  return (
    <section className="project-group">
      <div className="project-header" onContextMenu={(event) => onContextMenu("project", project.id, event)}>
        <button
          type="button"
          className="project-fold"
          aria-expanded={!folded}
          aria-controls={listId}
          onClick={onToggleFolded}
        >
          <span className={folded ? "project-chevron" : "project-chevron is-unfolded"} aria-hidden="true">
            ›
          </span>
          <span className="project-folder" aria-hidden="true">
            ▱
          </span>
          <strong className="project-name">{project.name}</strong>
          <span className="project-count">{documents.length}</span>
        </button>
        <FlyoutButton
          label={label}
          icon={<MoreIcon />}
          items={projectMenuItems(workspace, project, commands)}
          hideChevron
          align="end"
          anchor="fixed"
          triggerClassName="sidebar-icon-button"
        />
      </div>
      <div id={listId} className="project-documents" hidden={folded}>
        {folded ? null : documents.length === 0 ? (
          <p className="sidebar-note">{translate("sidebar.noDocumentsYet")}</p>
        ) : (
          <ul className="document-list">
            {documents.map((document) => (
              <DocumentRow
                key={document.id}
                workspace={workspace}
                document={document}
                active={document.id === workspace.activeDocumentId}
                languageName={languageName}
                commands={commands}
                onSelect={() => onSelectDocument(document.id)}
                onContextMenu={(event) => onContextMenu("document", document.id, event)}
              />
            ))}
          </ul>
        )}
      </div>
    </section>
  );
}
