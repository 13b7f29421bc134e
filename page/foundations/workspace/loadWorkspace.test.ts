import { describe, expect, it } from "vitest";
import { MemoryStorage } from "../settings/testDoubles";
import { sampleSource } from "./sampleSources";
import { loadWorkspace } from "./loadWorkspace";

const KEY = "tessaline.desktop.workspace.v1";

function storedAs(value: unknown): MemoryStorage {
  return new MemoryStorage({ [KEY]: JSON.stringify(value) });
}

const p1 = { id: "p1", name: "Work" };
const d1 = { id: "d1", projectId: "p1", name: "a.mmd", source: "graph TD", language: "mermaid", dirty: false };
const d2 = { id: "d2", projectId: "p1", name: "b.puml", source: "@startuml\n@enduml", language: "plantuml", dirty: true };

describe("loadWorkspace at first start", () => {
  it.each([
    ["nothing stored", new MemoryStorage()],
    ["unparsable text", new MemoryStorage({ [KEY]: "{projects:" })],
    ["no storage", null],
  ])("with %s gives a default project holding the active Mermaid sample", (_case, storage) => {
    const workspace = loadWorkspace(storage);
    expect(workspace.projects.map((project) => project.name)).toEqual(["default"]);
    expect(workspace.documents).toMatchObject([
      { name: "Untitled.mmd", source: sampleSource("mermaid"), language: "mermaid", dirty: false },
    ]);
    expect(workspace.activeDocumentId).toBe(workspace.documents[0]?.id);
  });
});

describe("loadWorkspace of a stored workspace", () => {
  it("loads a sound record unchanged, file paths included", () => {
    const stored = {
      projects: [p1, { id: "p2", name: "Home" }],
      documents: [d1, { ...d2, projectId: "p2", path: "/home/me/b.puml" }],
      activeDocumentId: "d2",
    };
    expect(loadWorkspace(storedAs(stored))).toEqual(stored);
  });

  it("drops a project without a name and moves its documents into a new project named default", () => {
    const workspace = loadWorkspace(storedAs({ projects: [{ id: "p1" }], documents: [d1, d2], activeDocumentId: "d1" }));
    const [project] = workspace.projects;
    expect(workspace.projects).toHaveLength(1);
    expect(project?.name).toBe("default");
    expect(project?.id).not.toBe("p1");
    expect(workspace.documents.map((document) => document.projectId)).toEqual([project?.id, project?.id]);
  });

  it("moves a document of a missing project into the first project", () => {
    const workspace = loadWorkspace(
      storedAs({ projects: [p1], documents: [{ ...d1, projectId: "missing" }], activeDocumentId: "d1" }),
    );
    expect(workspace.documents[0]?.projectId).toBe("p1");
  });

  it.each([
    ["without a source", { ...d1, id: "bad", source: undefined }],
    ["with a numeric id", { ...d1, id: 7 }],
    ["without a language", { ...d1, id: "bad", language: null }],
    ["that is null", null],
    ["that is a list", ["bad", "p1", "x.mmd", "", "mermaid"]],
    ["that is a text", "bad"],
  ])("drops a document %s and keeps the others", (_case, bad) => {
    const workspace = loadWorkspace(storedAs({ projects: [p1], documents: [d1, bad, d2], activeDocumentId: "d2" }));
    expect(workspace.documents.map((document) => document.id)).toEqual(["d1", "d2"]);
  });

  it("makes the first document active when the active one was dropped", () => {
    const workspace = loadWorkspace(
      storedAs({ projects: [p1], documents: [d1, { ...d2, name: 5 }], activeDocumentId: "d2" }),
    );
    expect(workspace.activeDocumentId).toBe("d1");
  });

  it.each([
    ["without dirty", {}, false],
    ["with dirty true", { dirty: true }, true],
    ["with dirty false", { dirty: false }, false],
  ])("loads a document %s as dirty %j", (_case, dirty, expected) => {
    const { dirty: _dropped, ...withoutDirty } = d1;
    const workspace = loadWorkspace(storedAs({ projects: [p1], documents: [{ ...withoutDirty, ...dirty }] }));
    expect(workspace.documents[0]?.dirty).toBe(expected);
  });

  it("keeps a language this build does not know", () => {
    const workspace = loadWorkspace(storedAs({ projects: [p1], documents: [{ ...d1, language: "bpmn" }] }));
    expect(workspace.documents[0]?.language).toBe("bpmn");
  });

  it.each([
    ["members of the wrong type", { projects: "p1", documents: {}, activeDocumentId: 3 }],
    ["a JSON value that is not an object", [p1, d1]],
  ])("repairs %s into a usable workspace", (_case, stored) => {
    const workspace = loadWorkspace(storedAs(stored));
    expect(workspace.projects.map((project) => project.name)).toEqual(["default"]);
    expect(workspace.documents).toHaveLength(1);
    expect(workspace.activeDocumentId).toBe(workspace.documents[0]?.id);
  });

  it("gives a new workspace when the storage cannot be read", () => {
    const unreadable = {
      getItem: () => {
        throw new DOMException("denied", "SecurityError");
      },
      setItem: () => undefined,
    };
    expect(loadWorkspace(unreadable).projects.map((project) => project.name)).toEqual(["default"]);
  });
});
