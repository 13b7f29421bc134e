import { languageExtension } from "../../foundations/languages";

const MODEL_URI_PREFIX = "inmemory://tessaline/";

/**
 * The URI of a document's editor model: the id encoded as one URI component, so that ids containing
 * "/", spaces, "#" or "?" still give a single, valid path segment, then the language's extension.
 */
export function editorModelUri(documentId: string, language: string): string {
  return `${MODEL_URI_PREFIX}${encodeURIComponent(documentId)}.${languageExtension(language)}`;
}
