import { describe, expect, it } from "vitest";
import { addProject, removeProject, renameProjectTo } from "./projectChanges";
import { sampleWorkspace } from "./testWorkspace";

const firstDocument = { name: "Untitled.mmd", source: "graph TD", language: "mermaid", dirty: false } as const;

describe("addProject", () => {
  it("appends the project with its one document, which becomes active", () => {
    const before = sampleWorkspace();
    const after = addProject(before, "Ideas", firstDocument);
    const project = after.projects.at(-1);
    const document = after.documents.at(-1);
    expect(after.projects.slice(0, -1)).toEqual(before.projects);
    expect(project?.name).toBe("Ideas");
    expect(after.documents.slice(0, -1)).toEqual(before.documents);
    expect(document).toMatchObject({ ...firstDocument, projectId: project?.id });
    expect(after.activeDocumentId).toBe(document?.id);
  });
});

describe("renameProjectTo", () => {
  it("renames only that project, and allows a name another project has", () => {
    const after = renameProjectTo(sampleWorkspace(), "home", "Work");
    expect(after.projects).toEqual([
      { id: "work", name: "Work" },
      { id: "home", name: "Work" },
    ]);
  });

  it("ignores an unknown project", () => {
    const before = sampleWorkspace();
    expect(renameProjectTo(before, "gone", "X")).toBe(before);
  });
});

describe("removeProject", () => {
  it.each([
    ["work", ["list"], "list"],
    ["home", ["flow", "notes", "graph"], "notes"],
  ])("removing %j leaves documents %j with %j active", (projectId, remaining, active) => {
    const after = removeProject(sampleWorkspace(), projectId);
    expect(after.projects.map((project) => project.id)).not.toContain(projectId);
    expect(after.documents.map((document) => document.id)).toEqual(remaining);
    expect(after.activeDocumentId).toBe(active);
  });

  it("ignores an unknown project", () => {
    const before = sampleWorkspace();
    expect(removeProject(before, "gone")).toBe(before);
  });
});
