import type { DiagramLanguage } from "../../foundations/languages";
import { translate } from "../../i18n";
import { ExportIcon } from "../icons";
import { FlyoutButton } from "../menus";
import { exportMenuRows } from "./exportMenu";
import { exportIcon } from "./toolbarIcons";
import type { ToolbarCommands } from "./toolbarProps";

export interface ExportMenuProps {
  readonly commands: ToolbarCommands;
  readonly language: DiagramLanguage;
  readonly canExport: boolean;
  readonly showLabels: boolean;
}

export function ExportMenu({ commands, language, canExport, showLabels }: ExportMenuProps) {
  const items = exportMenuRows(language, canExport).map((row) => ({
    id: row.id,
    label: translate(row.labelKey, row.labelValues),
    icon: exportIcon(row.icon),
    disabled: row.disabled,
    onSelect: commands[row.command],
  }));
  return (
    <FlyoutButton
      label={translate("toolbar.export")}
      title={translate("toolbar.exportTitle")}
      showLabel={showLabels}
      icon={<ExportIcon />}
      heading={translate("toolbar.exportHeading")}
      items={items}
      triggerClassName="toolbar-button"
    />
  );
}
