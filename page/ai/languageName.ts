/** The name a diagram language goes by in prompts and in the AI panel. */

import type { DiagramLanguage } from "../foundations/languages";
import { translate } from "../i18n";

/** "Mermaid", "PlantUML", "Graphviz" or "D2", the same in every interface language. */
export function languageName(language: DiagramLanguage): string {
  return translate(`diagramLanguage.${language}`);
}
