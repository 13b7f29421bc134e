import { describe, expect, it } from "vitest";
import { isDiagramLanguage } from "../../foundations/languages";
import { TEMPLATES, templateChoice } from "./templates";

describe("the template list", () => {
  // Gallery order, with each source's length and the lines that are left empty.
  it.each([
    ["flow-basic", "Flowchart", "General", "mermaid", 6, []],
    ["sequence-api", "API Sequence", "Software", "mermaid", 8, []],
    ["architecture", "Architecture", "Software", "mermaid", 6, []],
    ["state", "State Diagram", "General", "mermaid", 6, []],
    ["d2-architecture", "System Architecture", "Software", "d2", 17, [2, 13]],
    ["d2-sequence", "Request Sequence", "Software", "d2", 11, [2, 7]],
    ["d2-data-model", "Data Model", "Database", "d2", 12, []],
    ["plantuml-sequence", "Service Sequence", "Software", "plantuml", 13, [6]],
    ["graphviz-architecture", "Graph Architecture", "Software", "graphviz", 9, []],
  ] as const)("%s is %s (%s, %s) with %i lines", (id, name, category, language, lineCount, emptyLines) => {
    const index = TEMPLATES.findIndex((template) => template.id === id);
    const template = TEMPLATES[index];
    expect(template).toMatchObject({ name, category, language });
    const lines = template?.source.split("\n") ?? [];
    expect(lines).toHaveLength(lineCount);
    const empty = lines.flatMap((line, at) => (line === "" ? [at + 1] : []));
    expect(empty).toEqual(emptyLines);
  });

  it("holds the nine templates in gallery order", () => {
    expect(TEMPLATES.map((template) => template.id)).toEqual([
      "flow-basic",
      "sequence-api",
      "architecture",
      "state",
      "d2-architecture",
      "d2-sequence",
      "d2-data-model",
      "plantuml-sequence",
      "graphviz-architecture",
    ]);
  });

  it.each(TEMPLATES.map((template) => [template.id, template] as const))(
    "%s has no carriage return, tab, trailing blank or final line feed, and indents by two spaces",
    (_id, template) => {
      expect(isDiagramLanguage(template.language)).toBe(true);
      expect(template.source).not.toMatch(/[\r\t]/);
      expect(template.source.endsWith("\n")).toBe(false);
      for (const line of template.source.split("\n")) {
        expect(line).not.toMatch(/\s$/);
        expect(line.match(/^ */)?.[0].length ?? 0).toBeOneOf([0, 2]);
      }
    },
  );

  // Lines whose quoting or brackets are easy to get wrong.
  it.each([
    ["graphviz-architecture", 3, '  graph [pad="0.3", nodesep="0.5"];'],
    ["graphviz-architecture", 4, '  node [shape=box, style="rounded,filled", fillcolor="#e0f2fe", color="#0284c7"];'],
    ["architecture", 2, "  UI[React UI] --> Core[Diagram Core]"],
    ["architecture", 3, "  Core --> Mermaid[Mermaid.js]"],
    ["architecture", 4, "  UI --> Bridge[Desktop bridge]"],
    ["architecture", 6, "  Bridge --> OS[Windows / Linux]"],
    ["flow-basic", 2, "  A[Idea] --> B{Ready?}"],
    ["sequence-api", 7, "  S-->>A: Diagram source"],
    ["state", 2, "  [*] --> Editing"],
    ["d2-data-model", 3, "  id: int { constraint: primary_key }"],
    ["plantuml-sequence", 13, "@enduml"],
  ])("%s line %i reads %s", (id, lineNumber, text) => {
    const template = TEMPLATES.find((candidate) => candidate.id === id);
    expect(template?.source.split("\n")[lineNumber - 1]).toBe(text);
  });
});

describe("templateChoice", () => {
  it("hands on exactly the source, name and language", () => {
    const template = TEMPLATES.find((candidate) => candidate.id === "d2-data-model");
    if (template === undefined) throw new Error("missing template");
    expect(templateChoice(template)).toStrictEqual({
      source: template.source,
      name: "Data Model",
      language: "d2",
    });
  });
});
