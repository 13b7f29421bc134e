import { describe, expect, it, vi } from "vitest";
import type { FlyoutItem } from "../menus";
import type { SidebarCommands } from "./sidebarCommands";
import { addMenuItems, documentMenuItems, projectForNewDocument, projectMenuItems } from "./sidebarMenus";
import { LIBRARY, SINGLE } from "./testing/workspaces";

function commands() {
  return {
    onNewDocument: vi.fn<(projectId: string) => void>(),
    onRenameDocument: vi.fn<(documentId: string) => void>(),
    onCloseDocument: vi.fn<(documentId: string) => void>(),
    onMoveDocument: vi.fn<(documentId: string, projectId: string) => void>(),
    onCreateProject: vi.fn<() => void>(),
    onRenameProject: vi.fn<(projectId: string) => void>(),
    onDeleteProject: vi.fn<(projectId: string) => void>(),
  } satisfies SidebarCommands;
}

function summary(items: FlyoutItem[]) {
  return items.map((item) => [item.id, item.label, item.destructive === true, item.disabled === true]);
}

function choose(items: FlyoutItem[], id: string): void {
  items.find((item) => item.id === id)?.onSelect();
}

describe("the Add menu", () => {
  it("offers a new document and a new project", () => {
    expect(summary(addMenuItems(LIBRARY, commands()))).toEqual([
      ["document", "New document…", false, false],
      ["project", "New project…", false, false],
    ]);
  });

  it.each([
    ["the active document's project", LIBRARY, "p1"],
    ["that of the active document in another project", { ...LIBRARY, activeDocumentId: "d4" }, "p2"],
    ["the first document's when the active one is unknown", { ...LIBRARY, activeDocumentId: "gone" }, "p1"],
    ["the first project when there is no document", { ...LIBRARY, documents: [] }, "p1"],
  ])("creates the document in %s", (_, workspace, projectId) => {
    expect(projectForNewDocument(workspace)).toBe(projectId);
    const triggered = commands();
    choose(addMenuItems(workspace, triggered), "document");
    expect(triggered.onNewDocument).toHaveBeenCalledWith(projectId);
  });

  it("starts a new project", () => {
    const triggered = commands();
    choose(addMenuItems(LIBRARY, triggered), "project");
    expect(triggered.onCreateProject).toHaveBeenCalledOnce();
  });
});

describe("the project menu", () => {
  it.each([
    ["several projects", LIBRARY, false],
    ["a single project", SINGLE, true],
  ])("with %s offers new, rename and delete, delete disabled: %s", (_, workspace, deleteDisabled) => {
    const project = workspace.projects[0]!;
    expect(summary(projectMenuItems(workspace, project, commands()))).toEqual([
      ["new", "New document", false, false],
      ["rename", "Rename project", false, false],
      ["delete", "Delete project", true, deleteDisabled],
    ]);
  });

  it.each([
    ["new", "onNewDocument"],
    ["rename", "onRenameProject"],
    ["delete", "onDeleteProject"],
  ] as const)("item %s calls %s with the project", (id, command) => {
    const triggered = commands();
    choose(projectMenuItems(LIBRARY, LIBRARY.projects[1]!, triggered), id);
    expect(triggered[command]).toHaveBeenCalledWith("p2");
  });
});

describe("the document menu", () => {
  it("offers a move to every other project in workspace order", () => {
    const document = LIBRARY.documents[1]!;
    expect(summary(documentMenuItems(LIBRARY, document, commands()))).toEqual([
      ["rename", "Rename", false, false],
      ["move-p1", "Move to “Flows”", false, false],
      ["move-p3", "Move to “Empty”", false, false],
      ["close", "Close document", true, false],
    ]);
  });

  it("with a single project offers only Rename and Close document", () => {
    expect(documentMenuItems(SINGLE, SINGLE.documents[0]!, commands()).map((item) => item.id)).toEqual([
      "rename",
      "close",
    ]);
  });

  it.each([
    ["rename", "onRenameDocument", ["d2"]],
    ["close", "onCloseDocument", ["d2"]],
    ["move-p3", "onMoveDocument", ["d2", "p3"]],
  ] as const)("item %s calls %s with %j", (id, command, args) => {
    const triggered = commands();
    choose(documentMenuItems(LIBRARY, LIBRARY.documents[1]!, triggered), id);
    expect(triggered[command]).toHaveBeenCalledWith(...args);
  });
});
