import { type MouseEvent, useRef, useState } from "react";
import type { Workspace } from "../../foundations/workspace";
import { languageName, translate } from "../../i18n";
import { ContextMenu, type FlyoutItem } from "../menus";
import { NONE_FOLDED, toggleFolded } from "./foldedProjects";
import { listProjects } from "./projectListing";
import { ProjectGroup } from "./ProjectGroup";
import type { SidebarCommands } from "./sidebarCommands";
import { SidebarFooter } from "./SidebarFooter";
import { documentMenuItems, optionsLabel, projectMenuItems } from "./sidebarMenus";
import { SidebarSearchRow } from "./SidebarSearchRow";

export interface SidebarBodyProps extends SidebarCommands {
  readonly workspace: Workspace;
  readonly onSelectDocument: (documentId: string) => void;
}

/** What a right click opened the menu for, and where. */
interface ContextMenuTarget {
  readonly kind: "project" | "document";
  readonly id: string;
  readonly x: number;
  readonly y: number;
  /** Counts openings, so that each one is a new menu. */
  readonly opening: number;
}

interface ContextMenuContent {
  readonly label: string;
  readonly items: readonly FlyoutItem[];
}

/** The menu of the record a right click was on, built from the current workspace; none once it is gone. */
function contextMenuContent(
  workspace: Workspace,
  target: ContextMenuTarget,
  commands: SidebarCommands,
): ContextMenuContent | undefined {
  if (target.kind === "project") {
    const project = workspace.projects.find((candidate) => candidate.id === target.id);
    return project && { label: optionsLabel(project.name), items: projectMenuItems(workspace, project, commands) };
  }
  const document = workspace.documents.find((candidate) => candidate.id === target.id);
  return document && { label: optionsLabel(document.name), items: documentMenuItems(workspace, document, commands) };
}

/** The expanded sidebar, which keeps the search text, the folded projects and the context menu. */
export function SidebarBody({ workspace, onSelectDocument, ...commands }: SidebarBodyProps) {
  const [query, setQuery] = useState("");
  const [folded, setFolded] = useState(NONE_FOLDED);
  const [contextMenu, setContextMenu] = useState<ContextMenuTarget | null>(null);
  const openings = useRef(0);

  const listing = listProjects(workspace, query, languageName);
  const menu = contextMenu === null ? undefined : contextMenuContent(workspace, contextMenu, commands);

  const openContextMenu = (kind: ContextMenuTarget["kind"], id: string, event: MouseEvent) => {
    event.preventDefault();
    openings.current += 1;
    setContextMenu({ kind, id, x: event.clientX, y: event.clientY, opening: openings.current });
  };

  return (
    <>
      <SidebarSearchRow query={query} onQueryChange={setQuery} workspace={workspace} commands={commands} />
      <div className="sidebar-projects">
        {listing.groups.map(({ project, documents }) => (
          <ProjectGroup
            key={project.id}
            workspace={workspace}
            project={project}
            documents={documents}
            folded={folded.has(project.id)}
            languageName={languageName}
            commands={commands}
            onToggleFolded={() => setFolded((current) => toggleFolded(current, project.id))}
            onSelectDocument={onSelectDocument}
            onContextMenu={openContextMenu}
          />
        ))}
        {listing.searching && listing.matchCount === 0 ? (
          <p className="sidebar-note">{translate("sidebar.noDocumentsFound")}</p>
        ) : null}
      </div>
      <SidebarFooter listing={listing} />
      {contextMenu !== null && menu !== undefined ? (
        <ContextMenu
          key={contextMenu.opening}
          x={contextMenu.x}
          y={contextMenu.y}
          label={menu.label}
          items={menu.items}
          onDismiss={() => setContextMenu(null)}
        />
      ) : null}
    </>
  );
}
