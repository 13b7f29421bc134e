import { describe, expect, it } from "vitest";
import { editorAccessibleName, editorOptions } from "./editorOptions";

describe("editorAccessibleName", () => {
  it.each([
    ["mermaid", "Mermaid source editor"],
    ["plantuml", "PlantUML source editor"],
    ["graphviz", "Graphviz source editor"],
    ["d2", "D2 source editor"],
    ["bpmn", "bpmn source editor"],
  ])("%s: %s", (language, name) => {
    expect(editorAccessibleName(language)).toBe(name);
  });
});

describe("editorOptions", () => {
  it("carries the font size and the accessible name of the language", () => {
    expect(editorOptions("graphviz", 17)).toMatchObject({ fontSize: 17, ariaLabel: "Graphviz source editor" });
  });
});
