/** The choices of the three appearance menus: diagram theme, preview background and app appearance. */

import {
  APPEARANCE_THEMES,
  DIAGRAM_THEMES,
  PREVIEW_BACKGROUNDS,
  type AppearanceTheme,
  type DiagramTheme,
  type PreviewBackground,
} from "../../foundations/settings";

export interface ChoiceRow<T extends string> {
  readonly value: T;
  readonly labelKey: string;
  readonly checked: boolean;
}

function choiceRows<T extends string>(values: readonly T[], labelGroup: string, current: string): ChoiceRow<T>[] {
  return values.map((value) => ({ value, labelKey: `${labelGroup}.${value}`, checked: value === current }));
}

export function diagramThemeRows(current: string): readonly ChoiceRow<DiagramTheme>[] {
  return choiceRows(DIAGRAM_THEMES, "mermaidTheme", current);
}

export interface BackgroundRow extends ChoiceRow<PreviewBackground> {
  readonly colour: string;
}

export function backgroundRows(current: string): readonly BackgroundRow[] {
  return PREVIEW_BACKGROUNDS.map((row) => ({
    value: row.value,
    labelKey: `previewBackground.${row.value}`,
    checked: row.value === current,
    colour: row.colour,
  }));
}

/**
 * The colour of the swatch on the background menu's button. A stored value this build does not offer
 * shows an empty swatch rather than pretending to be one of the offered colours.
 */
export function backgroundSwatchColour(current: string): string | null {
  return PREVIEW_BACKGROUNDS.find((row) => row.value === current)?.colour ?? null;
}

export function appearanceRows(current: string): readonly ChoiceRow<AppearanceTheme>[] {
  return choiceRows(APPEARANCE_THEMES, "appearanceMode", current);
}

/** The appearance whose icon the menu's button shows; a stored value this build does not offer follows the system. */
export function shownAppearance(current: string): AppearanceTheme {
  return APPEARANCE_THEMES.find((theme) => theme === current) ?? "system";
}
