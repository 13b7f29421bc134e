import { describe, expect, it } from "vitest";
import type { WorkspaceDocument, WorkspaceProject } from "../documents";
import { sampleSource } from "./sampleSources";
import { activeDocument, defaultWorkspace, documentsInProject, normaliseWorkspace, type Workspace } from "./workspace";

function project(id: string, name = id): WorkspaceProject {
  return { id, name };
}

function document(id: string, projectId: string): WorkspaceDocument {
  return { id, projectId, name: `${id}.mmd`, source: "graph TD", language: "mermaid", dirty: false };
}

const UNTITLED = {
  name: "Untitled.mmd",
  source: sampleSource("mermaid"),
  language: "mermaid",
  dirty: false,
};

describe("defaultWorkspace", () => {
  it("holds one project named default with one active, unchanged Mermaid sample", () => {
    const workspace = defaultWorkspace();
    expect(workspace.projects).toEqual([{ id: expect.stringMatching(/^project-/), name: "default" }]);
    expect(workspace.documents).toEqual([
      { id: expect.stringMatching(/^document-/), projectId: workspace.projects[0]?.id, ...UNTITLED },
    ]);
    expect(workspace.activeDocumentId).toBe(workspace.documents[0]?.id);
  });
});

describe("normaliseWorkspace", () => {
  it("leaves a sound record as it is", () => {
    const workspace: Workspace = {
      projects: [project("p1"), project("p2")],
      documents: [document("d1", "p1"), document("d2", "p2")],
      activeDocumentId: "d2",
    };
    expect(normaliseWorkspace(workspace)).toEqual(workspace);
  });

  it("moves documents of a missing project into the first project, in place", () => {
    const workspace = normaliseWorkspace({
      projects: [project("p1"), project("p2")],
      documents: [document("d1", "p2"), document("d2", "missing"), document("d3", "p1")],
      activeDocumentId: "d1",
    });
    expect(workspace.documents.map((entry) => [entry.id, entry.projectId])).toEqual([
      ["d1", "p2"],
      ["d2", "p1"],
      ["d3", "p1"],
    ]);
  });

  it("creates a project named default when there is none and moves every document into it", () => {
    const workspace = normaliseWorkspace({
      projects: [],
      documents: [document("d1", "gone"), document("d2", "gone")],
      activeDocumentId: "d2",
    });
    const [only] = workspace.projects;
    expect(workspace.projects).toHaveLength(1);
    expect(only?.name).toBe("default");
    expect(documentsInProject(workspace, only?.id ?? "").map((entry) => entry.id)).toEqual(["d1", "d2"]);
    expect(workspace.activeDocumentId).toBe("d2");
  });

  it("puts a fresh, active Untitled Mermaid sample into the first project when the last document is removed", () => {
    const workspace = normaliseWorkspace({
      projects: [project("p1"), project("p2")],
      documents: [],
      activeDocumentId: "d1",
    });
    expect(workspace.documents).toEqual([{ id: expect.stringMatching(/^document-/), projectId: "p1", ...UNTITLED }]);
    expect(workspace.activeDocumentId).toBe(workspace.documents[0]?.id);
  });

  it.each(["d9", ""])("makes the first document active when the active id is %j", (activeDocumentId) => {
    const workspace = normaliseWorkspace({
      projects: [project("p1")],
      documents: [document("d1", "p1"), document("d2", "p1")],
      activeDocumentId,
    });
    expect(workspace.activeDocumentId).toBe("d1");
  });

  it("keeps only the three members of the record", () => {
    const workspace = normaliseWorkspace({
      projects: [project("p1")],
      documents: [document("d1", "p1")],
      activeDocumentId: "d1",
      selection: "d1",
    } as Workspace);
    expect(Object.keys(workspace).sort()).toEqual(["activeDocumentId", "documents", "projects"]);
  });
});

describe("activeDocument", () => {
  const workspace: Workspace = {
    projects: [project("p1")],
    documents: [document("d1", "p1"), document("d2", "p1")],
    activeDocumentId: "d2",
  };

  it.each([
    ["d2", "d2"],
    ["gone", "d1"],
  ])("for active id %j gives %s", (activeDocumentId, expected) => {
    expect(activeDocument({ ...workspace, activeDocumentId })?.id).toBe(expected);
  });

  it("gives nothing for a record without documents", () => {
    expect(activeDocument({ ...workspace, documents: [] })).toBeUndefined();
  });
});

describe("documentsInProject", () => {
  it("gives the project's documents in list order", () => {
    const workspace: Workspace = {
      projects: [project("p1"), project("p2")],
      documents: [document("a", "p2"), document("b", "p1"), document("c", "p2")],
      activeDocumentId: "a",
    };
    expect(documentsInProject(workspace, "p2").map((entry) => entry.id)).toEqual(["a", "c"]);
    expect(documentsInProject(workspace, "p3")).toEqual([]);
  });
});
