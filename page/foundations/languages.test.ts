import { describe, expect, it } from "vitest";
import { DIAGRAM_LANGUAGES, languageExtension, languageFromPath, languageLabel } from "./languages";

describe("languageFromPath", () => {
  it.each([
    ["chart.MMD", "mermaid"],
    ["chart.mermaid", "mermaid"],
    ["chart.md", "mermaid"],
    ["chart.txt", "mermaid"],
    ["chart", "mermaid"],
    ["/home/ana/flows.d2/chart", "mermaid"],
    ["a.puml", "plantuml"],
    ["a.PlantUML", "plantuml"],
    ["a.PU", "plantuml"],
    ["a.uml", "plantuml"],
    ["a.dot", "graphviz"],
    ["a.gv", "graphviz"],
    ["a.graphviz", "graphviz"],
    ["a.D2", "d2"],
    ["/home/ana/archive.tar.dot", "graphviz"],
    ["C:\\Users\\ana\\flow.puml", "plantuml"],
  ])("%s opens as %s", (path, language) => {
    expect(languageFromPath(path)).toBe(language);
  });
});

describe("language table lookups", () => {
  it("lists the languages in menu order", () => {
    expect(DIAGRAM_LANGUAGES.map((row) => row.value)).toEqual(["mermaid", "plantuml", "graphviz", "d2"]);
  });

  it.each([
    ["mermaid", "Mermaid", "mmd"],
    ["plantuml", "PlantUML", "puml"],
    ["graphviz", "Graphviz", "dot"],
    ["d2", "D2", "d2"],
    ["bpmn", "bpmn", "txt"],
    ["", "", "txt"],
  ])("%s: label %s, extension %s", (language, label, extension) => {
    expect(languageLabel(language)).toBe(label);
    expect(languageExtension(language)).toBe(extension);
  });
});
