import type { Workspace } from "../../foundations/workspace";
import { translate } from "../../i18n";
import type { SidebarCommands } from "./sidebarCommands";
import { SidebarBody } from "./SidebarBody";
import "./sidebar.css";

export interface SidebarProps extends SidebarCommands {
  readonly workspace: Workspace;
  /** The `sidebarCollapsed` setting. */
  readonly collapsed: boolean;
  readonly onToggleCollapsed: () => void;
  /** Makes the document the active one. */
  readonly onSelectDocument: (documentId: string) => void;
}

/**
 * The left column: projects with their documents, search, and the document and project menus. While
 * collapsed it shows only the button that expands it, and the search, the folded projects and any
 * open menu are forgotten.
 */
export function Sidebar({ collapsed, onToggleCollapsed, ...content }: SidebarProps) {
  const toggleText = translate(collapsed ? "sidebar.expand" : "sidebar.collapse");
  return (
    <aside className={collapsed ? "sidebar is-collapsed" : "sidebar"}>
      <div className="sidebar-top">
        <button
          type="button"
          className="sidebar-collapse"
          aria-label={toggleText}
          title={toggleText}
          aria-expanded={!collapsed}
          onClick={onToggleCollapsed}
        >
          {collapsed ? "›" : "‹"}
        </button>
      </div>
      {collapsed ? null : <SidebarBody {...content} />}
    </aside>
  );
}
