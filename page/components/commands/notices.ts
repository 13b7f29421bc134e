/** The notice texts the document commands set in the toolbar. */

import { errorText } from "../../foundations/bridge";
import { fileNameFromPath } from "../../foundations/documents";
import { type DiagramLanguage, languageFromPath } from "../../foundations/languages";
import { languageName, translate } from "../../i18n";

/** A failure notice: the key's text with the failure's message as `error`. */
export function failureNotice(key: string, reason: unknown): string {
  return translate(key, { error: errorText(reason) });
}

/**
 * The notice after a document was written to `path`: none when the file's extension opens as the
 * document's language, otherwise a warning naming both languages.
 */
export function savedFileNotice(path: string, language: DiagramLanguage): string | null {
  const reopensAs = languageFromPath(path);
  if (reopensAs === language) return null;
  return translate("app.savedWithDifferentExtension", {
    name: fileNameFromPath(path, language),
    actual: languageName(reopensAs),
    expected: languageName(language),
  });
}
