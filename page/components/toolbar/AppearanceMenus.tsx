import type { ReactNode } from "react";
import type { AppearanceTheme, DiagramTheme, PreviewBackground } from "../../foundations/settings";
import { translate } from "../../i18n";
import { PaletteIcon, SwatchIcon } from "../icons";
import { FlyoutButton, type FlyoutItem } from "../menus";
import {
  appearanceRows,
  backgroundRows,
  backgroundSwatchColour,
  diagramThemeRows,
  shownAppearance,
} from "./appearanceChoices";
import { appearanceIcon } from "./toolbarIcons";
import type { AppearanceUpdate } from "./toolbarProps";

export interface AppearanceMenusProps {
  readonly mermaidTheme: DiagramTheme;
  readonly previewBackground: PreviewBackground;
  readonly theme: AppearanceTheme;
  readonly onUpdateAppearance: (fields: AppearanceUpdate) => void;
  readonly showLabels: boolean;
}

interface ChoiceMenuProps {
  readonly group: "theme" | "background" | "appearance";
  readonly icon: ReactNode;
  readonly items: readonly FlyoutItem[];
  readonly showLabels: boolean;
}

/** One appearance menu: label, tooltip and heading come from its group of texts. */
function ChoiceMenu({ group, icon, items, showLabels }: ChoiceMenuProps) {
  return (
    <FlyoutButton
      label={translate(`appearance.${group}Label`)}
      title={translate(`appearance.${group}Title`)}
      heading={translate(`appearance.${group}Heading`)}
      showLabel={showLabels}
      selection
      icon={icon}
      items={items}
      triggerClassName="toolbar-button"
    />
  );
}

/** Diagram theme, preview background and app appearance; a choice changes the setting at once. */
export function AppearanceMenus({
  mermaidTheme,
  previewBackground,
  theme,
  onUpdateAppearance,
  showLabels,
}: AppearanceMenusProps) {
  const themeItems = diagramThemeRows(mermaidTheme).map((row) => ({
    id: row.value,
    label: translate(row.labelKey),
    checked: row.checked,
    onSelect: () => onUpdateAppearance({ mermaidTheme: row.value }),
  }));
  const backgroundItems = backgroundRows(previewBackground).map((row) => ({
    id: row.value,
    label: translate(row.labelKey),
    icon: <SwatchIcon color={row.colour} />,
    checked: row.checked,
    onSelect: () => onUpdateAppearance({ previewBackground: row.value }),
  }));
  const appearanceItems = appearanceRows(theme).map((row) => ({
    id: row.value,
    label: translate(row.labelKey),
    icon: appearanceIcon(row.value),
    checked: row.checked,
    onSelect: () => onUpdateAppearance({ theme: row.value }),
  }));
  return (
    <>
      <ChoiceMenu group="theme" icon={<PaletteIcon />} items={themeItems} showLabels={showLabels} />
      <ChoiceMenu
        group="background"
        icon={<SwatchIcon color={backgroundSwatchColour(previewBackground) ?? undefined} />}
        items={backgroundItems}
        showLabels={showLabels}
      />
      <ChoiceMenu
        group="appearance"
        icon={appearanceIcon(shownAppearance(theme))}
        items={appearanceItems}
        showLabels={showLabels}
      />
    </>
  );
}
