/** The text every new document starts with when no template is chosen, one per language. */

import type { DiagramLanguage } from "../languages";

const SAMPLE_LINES: Readonly<Record<DiagramLanguage, readonly string[]>> = {
  mermaid: [
    "flowchart TD",
    "  A[Tessaline Desktop] --> B[Edit Mermaid]",
    "  B --> C[Preview]",
    "  C --> D{Export}",
    "  D -->|SVG| E[Vector]",
    "  D -->|PNG| F[Image]",
    "  A --> G[Windows]",
    "  A --> H[Linux]",
  ],
  d2: [
    "direction: right",
    "",
    "editor: Edit D2",
    "preview: Local preview",
    "export: Export SVG / PNG",
    "",
    "editor -> preview -> export",
  ],
  plantuml: [
    "@startuml",
    "title Tessaline Desktop",
    "actor User",
    "participant Editor",
    "participant Renderer",
    "",
    "User -> Editor: Edit PlantUML",
    "Editor -> Renderer: Render diagram",
    "Renderer --> User: Preview / export",
    "@enduml",
  ],
  graphviz: [
    "digraph Tessaline {",
    "  rankdir=LR;",
    "  node [shape=box, style=rounded];",
    '  Editor -> Renderer [label="source"];',
    '  Renderer -> Preview [label="SVG"];',
    '  Preview -> Export [label="SVG / PNG"];',
    "}",
  ],
};

/** The language's sample, lines joined by line feeds, without a final one. */
export function sampleSource(language: DiagramLanguage): string {
  return SAMPLE_LINES[language].join("\n");
}
