/** The native menu: its events for the page, and the language of its labels. */

import { invokeCommand } from "./commands";
import { subscribeShellEvent, type Unsubscribe } from "./events";

/** Menu items that the page handles. */
export type MenuEvent = "open-settings";

export function onMenuEvent(handler: (event: MenuEvent) => void): Unsubscribe {
  return subscribeShellEvent("open-settings", () => handler("open-settings"));
}

/**
 * Relabels the native menu in an interface language. Never rejects: the page switches language
 * whether or not the menu follows.
 */
export async function setNativeMenuLanguage(language: string): Promise<void> {
  try {
    await invokeCommand("set_menu_language", { language });
  } catch {
    // The menu keeps its labels.
  }
}
