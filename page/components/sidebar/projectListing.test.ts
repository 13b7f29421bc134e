import { describe, expect, it } from "vitest";
import { listProjects, searchText } from "./projectListing";
import { doc, LIBRARY } from "./testing/workspaces";

const ENGLISH_NAMES: Record<string, string> = { mermaid: "Mermaid", plantuml: "PlantUML", graphviz: "Graphviz", d2: "D2" };
const english = (language: string) => ENGLISH_NAMES[language] ?? language;

function shown(query: string, languageName = english) {
  const listing = listProjects(LIBRARY, query, languageName);
  return listing.groups.map(({ project, documents }) => [project.id, documents.map((document) => document.id)]);
}

describe("the search text", () => {
  it.each([
    ["", ""],
    ["   ", ""],
    ["  Login ", "login"],
    ["PLANT uml", "plant uml"],
  ])("of %j is %j", (query, text) => {
    expect(searchText(query)).toBe(text);
  });
});

describe("listing the projects", () => {
  it("shows every project in workspace order, empty ones too, with documents in workspace order", () => {
    expect(shown("")).toEqual([
      ["p1", ["d1", "d3"]],
      ["p2", ["d2", "d4", "d5"]],
      ["p3", []],
    ]);
  });

  it.each([
    ["file names with the extension", "mmd", [["p1", ["d1", "d3"]]]],
    ["a language's display name, whatever the file name", "plant", [["p2", ["d2", "d5"]]]],
    ["ignoring case and surrounding space", "  NETWORK ", [["p2", ["d4"]]]],
    ["inside a name", "in f", [["p1", ["d3"]]]],
    ["across projects, part of each", "o", [["p1", ["d1", "d3"]], ["p2", ["d4", "d5"]]]],
    ["nothing", "zebra", []],
  ])("while searching matches %s", (_, query, groups) => {
    expect(shown(query)).toEqual(groups);
  });

  it("searches the language names of the interface language in use", () => {
    const german = (language: string) => (language === "graphviz" ? "Graphviz-Graph" : english(language));
    expect(shown("graph", german)).toEqual([["p2", ["d4"]]]);
    expect(shown("graph", english)).toEqual([["p2", ["d4"]]]);
    expect(shown("-graph", german)).toEqual([["p2", ["d4"]]]);
    expect(shown("-graph", english)).toEqual([]);
  });

  it.each([
    ["", false, 5],
    ["mmd", true, 2],
    ["zebra", true, 0],
  ])("for %j reports searching %s and %i matches among 3 projects and 5 documents", (query, searching, matches) => {
    const listing = listProjects(LIBRARY, query, english);
    expect([listing.searching, listing.matchCount, listing.projectCount, listing.documentCount]).toEqual([
      searching,
      matches,
      3,
      5,
    ]);
  });

  it("lists a document named only by its extension", () => {
    const workspace = { ...LIBRARY, documents: [doc("x", "p1", ".mmd")] };
    expect(listProjects(workspace, ".mm", english).groups[0]?.documents.map((document) => document.name)).toEqual([
      ".mmd",
    ]);
  });
});
