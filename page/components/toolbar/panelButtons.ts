/** The three buttons at the toolbar's end that open and close the side panels. */

import type { ToolbarCommand, ToolbarPanel } from "./toolbarProps";

export interface PanelButtonRow {
  readonly panel: ToolbarPanel;
  readonly titleKey: string;
  readonly labelKey: string;
  readonly pressed: boolean;
  readonly command: ToolbarCommand;
}

const PANEL_BUTTONS = [
  { panel: "templates", titleKey: "toolbar.templates", labelKey: "toolbar.templates", command: "onToggleTemplates" },
  { panel: "cloud", titleKey: "toolbar.cloud", labelKey: "toolbar.cloudLabel", command: "onToggleCloud" },
  { panel: "settings", titleKey: "toolbar.settings", labelKey: "toolbar.settings", command: "onToggleSettings" },
] as const;

export function panelButtonRows(activePanel: ToolbarPanel | null): readonly PanelButtonRow[] {
  return PANEL_BUTTONS.map((button) => ({ ...button, pressed: button.panel === activePanel }));
}
