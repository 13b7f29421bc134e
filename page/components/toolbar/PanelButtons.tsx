import type { ReactNode } from "react";
import { translate } from "../../i18n";
import { CloudIcon, GridIcon, SettingsIcon } from "../icons";
import { panelButtonRows } from "./panelButtons";
import { ToolbarButton } from "./ToolbarButton";
import type { ToolbarCommands, ToolbarPanel } from "./toolbarProps";

const PANEL_ICONS: Readonly<Record<ToolbarPanel, ReactNode>> = {
  templates: <GridIcon />,
  cloud: <CloudIcon />,
  settings: <SettingsIcon />,
};

export interface PanelButtonsProps {
  readonly commands: ToolbarCommands;
  readonly activePanel: ToolbarPanel | null;
  readonly showLabels: boolean;
}

/** Templates, Cloud and Settings: each pressed while its panel is open. */
export function PanelButtons({ commands, activePanel, showLabels }: PanelButtonsProps) {
  return panelButtonRows(activePanel).map((row) => (
    <ToolbarButton
      key={row.panel}
      icon={PANEL_ICONS[row.panel]}
      label={translate(row.labelKey)}
      title={translate(row.titleKey)}
      showLabel={showLabels}
      pressed={row.pressed}
      onClick={commands[row.command]}
    />
  ));
}
