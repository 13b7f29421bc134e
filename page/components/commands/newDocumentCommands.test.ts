import { describe, expect, it } from "vitest";
import type { DiagramLanguage } from "../../foundations/languages";
import { sampleSource, type Workspace } from "../../foundations/workspace";
import { newDocument, newDocumentFromTemplate } from "./newDocumentCommands";
import { fakeRoot, sampleWorkspace } from "./testWorkspace";

/** The sample workspace with more documents of these names in project "work". */
function withNames(names: readonly string[]): Workspace {
  const base = sampleWorkspace();
  const extra = names.map((name, index) => ({
    id: `extra-${index}`,
    projectId: "work",
    name,
    source: "",
    language: "mermaid" as const,
    dirty: false,
  }));
  return { ...base, documents: [...base.documents, ...extra] };
}

describe("newDocument", () => {
  it.each<[string, DiagramLanguage, string]>([
    ["mermaid", "mermaid", ".mmd"],
    ["plantuml", "plantuml", ".puml"],
    ["graphviz", "graphviz", ".dot"],
    ["d2", "d2", ".d2"],
  ])("asks for the name of a new %s document", (_, language, suffix) => {
    const root = fakeRoot(sampleWorkspace());
    newDocument(root.state(), root.ports, language);
    const { onSubmit, ...request } = root.lastDialog();
    expect(request).toEqual({
      title: `New ${{ mermaid: "Mermaid", plantuml: "PlantUML", graphviz: "Graphviz", d2: "D2" }[language]} document`,
      label: "Document name",
      initialValue: "Untitled",
      suffix,
      okLabel: "Create",
    });
  });

  it.each([
    [[], "work", "Untitled"],
    [["Untitled.mmd"], "work", "Untitled 2"],
    [["untitled.puml", "Untitled 2.dot"], "work", "Untitled 3"],
    [["Untitled.mmd"], "home", "Untitled"],
  ])("beside %j, a new document in project %j is offered as %j", (names, projectId, offered) => {
    const root = fakeRoot(withNames(names));
    newDocument(root.state(), root.ports, "mermaid", projectId);
    expect(root.lastDialog().initialValue).toBe(offered);
  });

  it.each([
    [undefined, "work"],
    ["home", "home"],
  ])("given project %j, creates the document there from the sample, active, notice cleared", (given, projectId) => {
    const root = fakeRoot(sampleWorkspace());
    newDocument(root.state(), root.ports, "graphviz", given);
    root.lastDialog().onSubmit("Deps.gv");
    const created = root.workspace.documents.at(-1);
    expect(created).toMatchObject({
      projectId,
      name: "Deps.dot",
      language: "graphviz",
      source: sampleSource("graphviz"),
      dirty: false,
    });
    expect(root.workspace.activeDocumentId).toBe(created?.id);
    expect(root.notice).toBeNull();
  });

  it("accepts a name that another document of the project already has", () => {
    const root = fakeRoot(sampleWorkspace());
    newDocument(root.state(), root.ports, "mermaid");
    root.lastDialog().onSubmit("flow");
    expect(root.workspace.documents.filter((document) => document.name === "flow.mmd")).toHaveLength(2);
  });

  it("adds to the workspace as it is when the name is confirmed", () => {
    const root = fakeRoot(sampleWorkspace());
    newDocument(root.state(), root.ports, "mermaid");
    root.ports.updateWorkspace((current) => ({
      ...current,
      projects: [...current.projects, { id: "late", name: "Late" }],
    }));
    root.lastDialog().onSubmit("a");
    expect(root.workspace.projects.map((project) => project.id)).toContain("late");
    expect(root.workspace.documents).toHaveLength(5);
  });
});

describe("newDocumentFromTemplate", () => {
  const template = { source: "sequenceDiagram\n  A->>B: hi", name: "Sequence", language: "mermaid" } as const;

  it("offers the template's name, made unique in the current project", () => {
    const root = fakeRoot(withNames(["Sequence.mmd"]));
    newDocumentFromTemplate(root.state(), root.ports, template);
    const { onSubmit, ...request } = root.lastDialog();
    expect(request).toEqual({
      title: "New document from “Sequence”",
      label: "Document name",
      initialValue: "Sequence 2",
      suffix: ".mmd",
      okLabel: "Create",
    });
  });

  it("creates the document with the template's text in the active document's project", () => {
    const root = fakeRoot({ ...sampleWorkspace(), activeDocumentId: "list" });
    newDocumentFromTemplate(root.state(), root.ports, template);
    root.lastDialog().onSubmit("Login flow");
    expect(root.workspace.documents.at(-1)).toMatchObject({
      projectId: "home",
      name: "Login flow.mmd",
      source: template.source,
      language: "mermaid",
      dirty: false,
    });
    expect(root.notice).toBeNull();
  });
});
