/** The entries of the dialog's choices, labelled in the current interface language when asked. */

import {
  AI_PROVIDERS,
  type AiProvider,
  type AppearanceTheme,
  D2_LAYOUT_ENGINES,
  type D2LayoutEngine,
  D2_THEMES,
  DIAGRAM_THEMES,
  PREVIEW_BACKGROUNDS,
} from "../../foundations/settings";
import { translate, UI_LANGUAGES } from "../../i18n";

export interface ChoiceOption {
  readonly value: string;
  readonly label: string;
}

/** The dialog offers the system setting first, unlike the toolbar's appearance menu. */
const APP_THEME_ORDER: readonly AppearanceTheme[] = ["system", "light", "dark"];

const PROVIDER_LABEL_KEYS: Readonly<Record<AiProvider, string>> = {
  ollama: "settings.general.providerOllama",
  openAICompatible: "settings.general.providerLmStudio",
  custom: "settings.general.providerCustom",
  localEngine: "settings.general.providerBuiltIn",
};

const LAYOUT_LABEL_KEYS: Readonly<Record<D2LayoutEngine, string>> = {
  dagre: "settings.preview.layoutDagre",
  elk: "settings.preview.layoutElk",
};

export function appThemeOptions(): ChoiceOption[] {
  return APP_THEME_ORDER.map((value) => ({ value, label: translate(`appearanceMode.${value}`) }));
}

/** The languages keep their own names in every interface language. */
export function languageOptions(): ChoiceOption[] {
  return [
    { value: "system", label: translate("settings.general.languageSystem") },
    ...UI_LANGUAGES.map((language) => ({ value: language.code, label: language.label })),
  ];
}

export function providerOptions(): ChoiceOption[] {
  return AI_PROVIDERS.map((value) => ({ value, label: translate(PROVIDER_LABEL_KEYS[value]) }));
}

export function diagramThemeOptions(): ChoiceOption[] {
  return DIAGRAM_THEMES.map((value) => ({ value, label: translate(`mermaidTheme.${value}`) }));
}

/** D2 theme ids are numbers in the settings and texts in the choice. */
export function d2ThemeOptions(): ChoiceOption[] {
  return D2_THEMES.map((row) => ({ value: String(row.id), label: translate(`d2Theme.${row.id}`) }));
}

export function d2LayoutOptions(): ChoiceOption[] {
  return D2_LAYOUT_ENGINES.map((value) => ({ value, label: translate(LAYOUT_LABEL_KEYS[value]) }));
}

export function previewBackgroundOptions(): ChoiceOption[] {
  return PREVIEW_BACKGROUNDS.map((row) => ({ value: row.value, label: translate(`previewBackground.${row.value}`) }));
}

/**
 * The options with the current value in front when none of them holds it (a value stored by another
 * build, or a model the last listing did not name), so that the choice never shows another value
 * than the one that would be saved.
 */
export function withCurrentValue(options: readonly ChoiceOption[], value: string): readonly ChoiceOption[] {
  return options.some((option) => option.value === value) ? options : [{ value, label: value }, ...options];
}
