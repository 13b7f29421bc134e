import type { MouseEvent } from "react";
import { displayName, type WorkspaceDocument } from "../../foundations/documents";
import type { Workspace } from "../../foundations/workspace";
import { translate } from "../../i18n";
import { DiagramMarkIcon, MoreIcon } from "../icons";
import { FlyoutButton } from "../menus";
import { documentStateKey, hasPath } from "./documentState";
import type { LanguageName } from "./projectListing";
import type { SidebarCommands } from "./sidebarCommands";
import { documentMenuItems, optionsLabel } from "./sidebarMenus";

export interface DocumentRowProps {
  readonly workspace: Workspace;
  readonly document: WorkspaceDocument;
  /** The document is the one in the editor. */
  readonly active: boolean;
  readonly languageName: LanguageName;
  readonly commands: SidebarCommands;
  readonly onSelect: () => void;
  readonly onContextMenu: (event: MouseEvent) => void;
}

/** One document: its name, language and saved state, an unsaved mark, and its options menu. */
export function DocumentRow({ workspace, document, active, languageName, commands, onSelect, onContextMenu }: DocumentRowProps) {
  const unsaved = translate("sidebar.unsavedChanges");
  return (
    <li className={active ? "document-row is-selected" : "document-row"} onContextMenu={onContextMenu}>
      <button
        type="button"
        className="document-select"
        aria-current={active ? "page" : undefined}
        title={hasPath(document) ? document.path : translate("sidebar.notSavedToDisk")}
        onClick={onSelect}
      >
        <DiagramMarkIcon className="document-mark" />
        <span className="document-text">
          <strong className="document-name">{displayName(document.name)}</strong>
          <span className="document-detail">
            {languageName(document.language)} · {translate(documentStateKey(document))}
          </span>
        </span>
      </button>
      {document.dirty ? <span className="document-dirty" role="img" aria-label={unsaved} title={unsaved} /> : null}
      <FlyoutButton
        label={optionsLabel(document.name)}
        icon={<MoreIcon />}
        items={documentMenuItems(workspace, document, commands)}
        hideChevron
        align="end"
        anchor="fixed"
        triggerClassName="sidebar-icon-button"
      />
    </li>
  );
}
