import { describe, expect, it, vi } from "vitest";
import { sampleSource } from "../../foundations/workspace";
import { deleteProject, newProject, renameProject } from "./projectCommands";
import { fakeRoot, sampleWorkspace } from "./testWorkspace";

describe("newProject", () => {
  it("asks for the name with no suffix", () => {
    const root = fakeRoot(sampleWorkspace());
    newProject(root.ports);
    const { onSubmit, ...request } = root.lastDialog();
    expect(request).toEqual({
      title: "New project",
      label: "Project name",
      initialValue: "Untitled project",
      okLabel: "Create",
    });
  });

  it("adds the project with an active Mermaid sample named Untitled.mmd", () => {
    const root = fakeRoot(sampleWorkspace());
    newProject(root.ports);
    root.lastDialog().onSubmit("Ideas");
    const project = root.workspace.projects.at(-1);
    const document = root.workspace.documents.at(-1);
    expect(project?.name).toBe("Ideas");
    expect(document).toMatchObject({
      projectId: project?.id,
      name: "Untitled.mmd",
      language: "mermaid",
      source: sampleSource("mermaid"),
      dirty: false,
    });
    expect(root.workspace.activeDocumentId).toBe(document?.id);
  });
});

describe("renameProject", () => {
  it("offers the current name and renames the project on submit", () => {
    const root = fakeRoot(sampleWorkspace());
    renameProject(root.state(), root.ports, "home");
    const { onSubmit, ...request } = root.lastDialog();
    expect(request).toEqual({
      title: "Rename project",
      label: "Project name",
      initialValue: "Home",
      okLabel: "Rename",
    });
    onSubmit("Private");
    expect(root.workspace.projects.find((project) => project.id === "home")?.name).toBe("Private");
  });
});

describe("deleteProject", () => {
  it("deletes an empty project without asking", async () => {
    const base = sampleWorkspace();
    const root = fakeRoot({ ...base, projects: [...base.projects, { id: "empty", name: "Empty" }] });
    await deleteProject(root.state(), root.ports, "empty");
    expect(root.ports.confirmDialog).not.toHaveBeenCalled();
    expect(root.workspace.projects.map((project) => project.id)).toEqual(["work", "home"]);
  });

  it.each([
    ["work", "Delete “Work” and its 3 document(s), 1 with unsaved changes?"],
    ["home", "Delete “Home” and its 1 document?"],
  ])("asks before deleting %j: %j", async (projectId, message) => {
    const confirmDialog = vi.fn(async () => false);
    const root = fakeRoot(sampleWorkspace(), { confirmDialog });
    await deleteProject(root.state(), root.ports, projectId);
    expect(confirmDialog).toHaveBeenCalledWith(message, {
      title: "Unsaved changes",
      kind: "warning",
      okLabel: "Delete project",
      cancelLabel: "Keep editing",
    });
  });

  it.each([
    ["confirmed", async () => true, ["home"], ["list"], "earlier notice"],
    ["declined", async () => false, ["work", "home"], ["flow", "notes", "graph", "list"], "earlier notice"],
    [
      "impossible to ask",
      async () => Promise.reject("dialog failed"),
      ["work", "home"],
      ["flow", "notes", "graph", "list"],
      "Could not show the unsaved-changes confirmation: dialog failed",
    ],
  ])("deleting a project with documents, %s, leaves %j and %j", async (_, answer, projects, documents, notice) => {
    const root = fakeRoot(sampleWorkspace(), { confirmDialog: vi.fn(answer) });
    await deleteProject(root.state(), root.ports, "work");
    expect(root.workspace.projects.map((project) => project.id)).toEqual(projects);
    expect(root.workspace.documents.map((document) => document.id)).toEqual(documents);
    expect(root.notice).toBe(notice);
  });
});
