/**
 * The four diagram languages, their fixed labels and default file extensions, and the mapping from a
 * file name back to the language it opens as.
 */

export type DiagramLanguage = "mermaid" | "plantuml" | "graphviz" | "d2";

export interface DiagramLanguageRow {
  readonly value: DiagramLanguage;
  /** The fixed, untranslated name. */
  readonly label: string;
  /** The extension a document of this language is saved with. */
  readonly extension: string;
}

/** Fixed order: every language menu and list follows it. */
export const DIAGRAM_LANGUAGES: readonly DiagramLanguageRow[] = [
  { value: "mermaid", label: "Mermaid", extension: "mmd" },
  { value: "plantuml", label: "PlantUML", extension: "puml" },
  { value: "graphviz", label: "Graphviz", extension: "dot" },
  { value: "d2", label: "D2", extension: "d2" },
];

/**
 * Extensions that mean a language other than Mermaid when a file is opened. Anything else, including
 * "mmd", "md", "txt" and no extension at all, opens as Mermaid.
 */
const LANGUAGE_BY_EXTENSION: Readonly<Record<string, DiagramLanguage>> = {
  puml: "plantuml",
  plantuml: "plantuml",
  pu: "plantuml",
  uml: "plantuml",
  dot: "graphviz",
  gv: "graphviz",
  graphviz: "graphviz",
  d2: "d2",
};

/** Extensions that count as a diagram extension when a typed document name is cleaned up. */
export const DIAGRAM_NAME_EXTENSIONS: readonly string[] = [
  "mmd",
  "mermaid",
  "puml",
  "plantuml",
  "pu",
  "uml",
  "dot",
  "gv",
  "graphviz",
  "d2",
];

/** Extensions offered by the open dialog for diagram files, in the order the dialog lists them. */
export const OPENABLE_EXTENSIONS: readonly string[] = [
  "d2",
  "mmd",
  "mermaid",
  "puml",
  "plantuml",
  "pu",
  "uml",
  "dot",
  "gv",
  "graphviz",
  "md",
  "txt",
];

function languageRow(language: string): DiagramLanguageRow | undefined {
  return DIAGRAM_LANGUAGES.find((row) => row.value === language);
}

export function isDiagramLanguage(value: unknown): value is DiagramLanguage {
  return typeof value === "string" && languageRow(value) !== undefined;
}

/**
 * The fixed label of a language. Stored documents may carry a language this build does not know;
 * such a value is its own label.
 */
export function languageLabel(language: string): string {
  return languageRow(language)?.label ?? language;
}

/** The default file extension of a language; "txt" for a language this build does not know. */
export function languageExtension(language: string): string {
  return languageRow(language)?.extension ?? "txt";
}

/** The last component of a path, split at both kinds of separator. */
export function lastPathComponent(path: string): string {
  const cut = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  return path.slice(cut + 1);
}

/** The language a file opens as, from the extension of its file name, ignoring case. */
export function languageFromPath(path: string): DiagramLanguage {
  const fileName = lastPathComponent(path);
  const dot = fileName.lastIndexOf(".");
  if (dot < 0) return "mermaid";
  const extension = fileName.slice(dot + 1).toLowerCase();
  return LANGUAGE_BY_EXTENSION[extension] ?? "mermaid";
}
