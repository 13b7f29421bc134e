import type { Workspace } from "../../foundations/workspace";
import { translate } from "../../i18n";
import { PlusIcon } from "../icons";
import { FlyoutButton } from "../menus";
import type { SidebarCommands } from "./sidebarCommands";
import { addMenuItems } from "./sidebarMenus";

export interface SidebarSearchRowProps {
  readonly query: string;
  readonly onQueryChange: (query: string) => void;
  readonly workspace: Workspace;
  readonly commands: SidebarCommands;
}

/** The search field and the Add menu beside it. */
export function SidebarSearchRow({ query, onQueryChange, workspace, commands }: SidebarSearchRowProps) {
  return (
    <div className="sidebar-search">
      <label className="sidebar-search-field">
        <span className="sidebar-search-glyph" aria-hidden="true">
          ⌕
        </span>
        <input
          type="search"
          value={query}
          placeholder={translate("sidebar.searchPlaceholder")}
          aria-label={translate("sidebar.searchAriaLabel")}
          onChange={(event) => onQueryChange(event.target.value)}
        />
      </label>
      <FlyoutButton
        label={translate("sidebar.add")}
        icon={<PlusIcon />}
        items={addMenuItems(workspace, commands)}
        hideChevron
        align="end"
        anchor="fixed"
        triggerClassName="sidebar-icon-button"
      />
    </div>
  );
}
