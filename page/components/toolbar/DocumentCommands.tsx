import type { DiagramLanguage } from "../../foundations/languages";
import { translate } from "../../i18n";
import { LanguageIcon } from "../icons";
import { FlyoutButton } from "../menus";
import { fileButtonRows, NEW_MENU_ROWS } from "./documentCommands";
import { ToolbarButton } from "./ToolbarButton";
import { fileButtonIcon } from "./toolbarIcons";
import type { ToolbarCommands } from "./toolbarProps";

export interface DocumentCommandsProps {
  readonly commands: ToolbarCommands;
  readonly language: DiagramLanguage;
  readonly isOpening: boolean;
  readonly isSaving: boolean;
  readonly showLabels: boolean;
}

/** New (a split button with a menu of languages), Open, Save and Save As. */
export function DocumentCommands({ commands, language, isOpening, isSaving, showLabels }: DocumentCommandsProps) {
  const newItems = NEW_MENU_ROWS.map((row) => ({
    id: row.language,
    label: translate(`diagramLanguage.${row.language}`),
    icon: <LanguageIcon language={row.language} />,
    onSelect: commands[row.command],
  }));
  return (
    <>
      <FlyoutButton
        label={translate("toolbar.new")}
        showLabel={showLabels}
        icon={<LanguageIcon language={language} />}
        primaryTitle={translate("toolbar.newDocumentTitle", { language: translate(`diagramLanguage.${language}`) })}
        onPrimary={commands.onNew}
        heading={translate("toolbar.newDocumentHeading")}
        items={newItems}
        triggerClassName="toolbar-button"
      />
      {fileButtonRows({ isOpening, isSaving }).map((row) => (
        <ToolbarButton
          key={row.id}
          icon={fileButtonIcon(row.icon)}
          label={translate(row.labelKey)}
          title={translate(row.titleKey)}
          showLabel={showLabels}
          disabled={row.disabled}
          onClick={commands[row.command]}
        />
      ))}
    </>
  );
}
