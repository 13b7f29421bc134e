/** Generate, Fix and Ask: each one chat request built from the prompts and the current document. */

import type { DiagramLanguage } from "../foundations/languages";
import type { AppSettings } from "../foundations/settings";

export type SendChat = typeof import("./client").sendChat;

/** The proposed source for a description. */
export async function generateDiagram(settings: AppSettings, language: DiagramLanguage, description: string): Promise<string> {
  void settings;
  void language;
  void description;
  throw new Error("not built yet");
}

/** The proposed repair of the source, given the render error (null: none) and the user's intent. */
export async function fixDiagram(
  settings: AppSettings,
  language: DiagramLanguage,
  source: string,
  renderError: string | null,
  intent: string,
): Promise<string> {
  void [settings, language, source, renderError, intent];
  throw new Error("not built yet");
}

/** The answer to a question about the source; null when the question is blank (nothing is sent). */
export async function askAboutDiagram(
  settings: AppSettings,
  language: DiagramLanguage,
  source: string,
  question: string,
): Promise<string | null> {
  void [settings, language, source, question];
  throw new Error("not built yet");
}
