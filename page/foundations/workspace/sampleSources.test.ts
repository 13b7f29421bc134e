import { describe, expect, it } from "vitest";
import type { DiagramLanguage } from "../languages";
import { sampleSource } from "./sampleSources";

describe("sampleSource", () => {
  it.each<[DiagramLanguage, string]>([
    [
      "mermaid",
      "flowchart TD\n  A[Tessaline Desktop] --> B[Edit Mermaid]\n  B --> C[Preview]\n  C --> D{Export}\n  D -->|SVG| E[Vector]\n  D -->|PNG| F[Image]\n  A --> G[Windows]\n  A --> H[Linux]",
    ],
    ["d2", "direction: right\n\neditor: Edit D2\npreview: Local preview\nexport: Export SVG / PNG\n\neditor -> preview -> export"],
    [
      "plantuml",
      "@startuml\ntitle Tessaline Desktop\nactor User\nparticipant Editor\nparticipant Renderer\n\nUser -> Editor: Edit PlantUML\nEditor -> Renderer: Render diagram\nRenderer --> User: Preview / export\n@enduml",
    ],
    [
      "graphviz",
      'digraph Tessaline {\n  rankdir=LR;\n  node [shape=box, style=rounded];\n  Editor -> Renderer [label="source"];\n  Renderer -> Preview [label="SVG"];\n  Preview -> Export [label="SVG / PNG"];\n}',
    ],
  ])("gives the %s sample word for word", (language, source) => {
    expect(sampleSource(language)).toBe(source);
  });
});
