/** The items of the sidebar's Add, project and document menus. */

import type { WorkspaceDocument, WorkspaceProject } from "../../foundations/documents";
import { activeDocument, type Workspace } from "../../foundations/workspace";
import { translate } from "../../i18n";
import type { FlyoutItem } from "../menus";
import type { SidebarCommands } from "./sidebarCommands";

/** Where "New document…" of the Add menu creates: the active document's project, else the first project. */
export function projectForNewDocument(workspace: Workspace): string | undefined {
  return activeDocument(workspace)?.projectId ?? workspace.projects[0]?.id;
}

export function addMenuItems(workspace: Workspace, commands: SidebarCommands): FlyoutItem[] {
  const projectId = projectForNewDocument(workspace);
  return [
    {
      id: "document",
      label: translate("sidebar.newDocumentEllipsis"),
      disabled: projectId === undefined,
      onSelect: () => {
        if (projectId !== undefined) commands.onNewDocument(projectId);
      },
    },
    { id: "project", label: translate("sidebar.newProjectEllipsis"), onSelect: () => commands.onCreateProject() },
  ];
}

export function projectMenuItems(
  workspace: Workspace,
  project: WorkspaceProject,
  commands: SidebarCommands,
): FlyoutItem[] {
  return [
    { id: "new", label: translate("sidebar.newDocument"), onSelect: () => commands.onNewDocument(project.id) },
    { id: "rename", label: translate("sidebar.renameProject"), onSelect: () => commands.onRenameProject(project.id) },
    {
      id: "delete",
      label: translate("sidebar.deleteProject"),
      destructive: true,
      disabled: workspace.projects.length === 1,
      onSelect: () => commands.onDeleteProject(project.id),
    },
  ];
}

export function documentMenuItems(
  workspace: Workspace,
  document: WorkspaceDocument,
  commands: SidebarCommands,
): FlyoutItem[] {
  const moves = workspace.projects
    .filter((project) => project.id !== document.projectId)
    .map((project) => ({
      id: `move-${project.id}`,
      label: translate("sidebar.moveTo", { name: project.name }),
      onSelect: () => commands.onMoveDocument(document.id, project.id),
    }));
  return [
    { id: "rename", label: translate("sidebar.rename"), onSelect: () => commands.onRenameDocument(document.id) },
    ...moves,
    {
      id: "close",
      label: translate("sidebar.closeDocument"),
      destructive: true,
      onSelect: () => commands.onCloseDocument(document.id),
    },
  ];
}

/** The accessible name and tooltip of an options button, and the label of its menu. */
export function optionsLabel(name: string): string {
  return translate("sidebar.optionsFor", { name });
}
