import { describe, expect, it } from "vitest";
import { translate } from "../../i18n";
import { footerCounts } from "./footerCounts";
import { listProjects } from "./projectListing";
import { doc, LIBRARY, SINGLE } from "./testing/workspaces";

const TWO_PROJECTS_THREE_DOCUMENTS = {
  projects: LIBRARY.projects.slice(0, 2),
  documents: [doc("a", "p1", "A.mmd"), doc("b", "p2", "B.mmd"), doc("c", "p2", "C.dot", "graphviz")],
  activeDocumentId: "a",
};

function footer(workspace: typeof LIBRARY, query: string): string {
  const counts = footerCounts(listProjects(workspace, query, (language) => language));
  return counts.map(({ key, count }) => translate(key, { count })).join(" • ");
}

describe("the sidebar footer", () => {
  it.each([
    ["a new workspace", SINGLE, "", "1 project • 1 document"],
    ["two projects holding three documents", TWO_PROJECTS_THREE_DOCUMENTS, "", "2 projects • 3 documents"],
    ["a search with matches", LIBRARY, "mmd", "2 matching • of 5"],
    ["a search without a match", LIBRARY, "zebra", "0 matching • of 5"],
    ["a search of blanks only", LIBRARY, "   ", "3 projects • 5 documents"],
  ])("reads for %s", (_, workspace, query, text) => {
    expect(footer(workspace, query)).toBe(text);
  });
});
