/** The pages of the settings dialog, in the order of its navigation column. */

export const SETTINGS_PAGES = ["general", "models", "preview", "prompts", "licenses"] as const;

export type SettingsPage = (typeof SETTINGS_PAGES)[number];

/** The navigation label of a page. */
export function settingsPageLabelKey(page: SettingsPage): string {
  return `settings.tabs.${page}`;
}
