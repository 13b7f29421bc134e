import type { editor } from "monaco-editor/editor";
import { languageLabel } from "../../foundations/languages";

/**
 * Every diagram language is edited in Monaco's Markdown mode: plain, readable highlighting without any
 * language services of its own.
 */
export const EDITOR_LANGUAGE_ID = "markdown";

/** The editor's accessible name, from the untranslated language label. */
export function editorAccessibleName(language: string): string {
  return `${languageLabel(language)} source editor`;
}

/** The options an editor instance is created with; the theme is chosen separately. */
export function editorOptions(language: string, fontSize: number): editor.IEditorOptions {
  return {
    minimap: { enabled: false },
    fontSize,
    wordWrap: "on",
    automaticLayout: true,
    scrollBeyondLastLine: false,
    padding: { top: 16 },
    ariaLabel: editorAccessibleName(language),
  };
}
