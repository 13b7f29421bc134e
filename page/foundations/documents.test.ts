import { afterEach, describe, expect, it, vi } from "vitest";
import {
  createDocument,
  createProject,
  displayName,
  fileNameFromPath,
  normaliseDocumentName,
  uniqueDocumentName,
  type WorkspaceDocument,
} from "./documents";
import { makeId } from "./ids";

function documentNamed(name: string, projectId = "project-a"): WorkspaceDocument {
  return { id: `document-${name}`, projectId, name, source: "", language: "mermaid", dirty: false };
}

describe("makeId", () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it("writes the prefix, the time and the counter in lower-case base 36", () => {
    vi.useFakeTimers({ now: 1_700_000_000_000 });
    expect(makeId("project")).toMatch(/^project-loyw3v28-[0-9a-z]+$/);
  });

  it("keeps identifiers of the same millisecond apart by the shared counter", () => {
    vi.useFakeTimers({ now: 1_700_000_000_000 });
    const first = makeId("document");
    const second = makeId("project");
    const counterOf = (id: string) => parseInt(id.split("-")[2] ?? "", 36);
    expect(first.split("-")[1]).toBe(second.split("-")[1]);
    expect(counterOf(second)).toBe(counterOf(first) + 1);
  });
});

describe("createProject", () => {
  it.each([
    ["  Roadmap  ", "Roadmap"],
    ["   ", "Untitled project"],
    ["", "Untitled project"],
  ])("%j is named %j", (typed, name) => {
    const project = createProject(typed);
    expect(project.name).toBe(name);
    expect(project.id).toMatch(/^project-/);
  });
});

describe("createDocument", () => {
  it("takes the given fields under a new document identifier", () => {
    const document = createDocument("project-a", {
      name: "flow.puml",
      source: "@startuml\n@enduml",
      language: "plantuml",
      dirty: true,
      path: "/tmp/flow.puml",
    });
    expect(document).toEqual({
      id: expect.stringMatching(/^document-/),
      projectId: "project-a",
      name: "flow.puml",
      source: "@startuml\n@enduml",
      language: "plantuml",
      dirty: true,
      path: "/tmp/flow.puml",
    });
  });

  it("leaves out the path of a document that has no file", () => {
    const document = createDocument("project-a", { name: "a.mmd", source: "", language: "mermaid", dirty: false });
    expect("path" in document).toBe(false);
  });
});

describe("uniqueDocumentName", () => {
  const workspace = {
    documents: [
      documentNamed("Untitled.mmd"),
      documentNamed("untitled 2.dot"),
      documentNamed("Untitled 3.d2", "project-b"),
      documentNamed("Plan.v2.puml"),
    ],
  };

  it.each([
    ["Untitled", "mermaid", "Untitled 3.mmd"],
    ["Untitled", "d2", "Untitled 3.d2"],
    ["UNTITLED", "graphviz", "UNTITLED 3.dot"],
    ["Plan.v2", "mermaid", "Plan.v2 2.mmd"],
    ["Plan", "mermaid", "Plan.mmd"],
    ["Sketch", "bpmn", "Sketch.txt"],
  ])("base %s for %s gives %s", (base, language, name) => {
    expect(uniqueDocumentName(workspace, "project-a", base, language)).toBe(name);
  });

  it("only looks at the documents of the given project", () => {
    expect(uniqueDocumentName(workspace, "project-b", "Untitled", "mermaid")).toBe("Untitled.mmd");
    expect(uniqueDocumentName(workspace, "project-b", "Untitled 3", "mermaid")).toBe("Untitled 3 2.mmd");
  });
});

describe("normaliseDocumentName", () => {
  it.each([
    ["Flow.PUML", "mermaid", "Flow.mmd"],
    ["Plan.D2", "graphviz", "Plan.dot"],
    ["notes.txt", "mermaid", "notes.txt.mmd"],
    ["readme.md", "d2", "readme.md.d2"],
    ["  Flow  ", "plantuml", "Flow.puml"],
    ["Flow .gv", "d2", "Flow.d2"],
    ["flow.mmd.mmd", "mermaid", "flow.mmd.mmd"],
    [".mmd", "mermaid", ".mmd.mmd"],
    ["Flow", "bpmn", "Flow.txt"],
  ])("%j typed for %s is stored as %j", (typed, language, stored) => {
    expect(normaliseDocumentName(typed, language)).toBe(stored);
  });
});

describe("displayName", () => {
  it.each([
    ["flow.mmd", "flow"],
    ["archive.tar.dot", "archive.tar"],
    ["flow", "flow"],
    [".mmd", ".mmd"],
  ])("%s shows as %s", (name, shown) => {
    expect(displayName(name)).toBe(shown);
  });
});

describe("fileNameFromPath", () => {
  it.each([
    ["/home/ana/flow.mmd", "mermaid", "flow.mmd"],
    ["C:\\Users\\ana\\flow.puml", "plantuml", "flow.puml"],
    ["C:\\Users/ana\\mixed/flow.dot", "graphviz", "flow.dot"],
    ["flow.d2", "d2", "flow.d2"],
    ["/home/ana/", "graphviz", "diagram.dot"],
    ["C:\\Users\\ana\\", "d2", "diagram.d2"],
    ["", "mermaid", "diagram.mmd"],
  ])("%s gives %s", (path, language, name) => {
    expect(fileNameFromPath(path, language)).toBe(name);
  });
});
