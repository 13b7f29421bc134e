// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Workspace } from "../../foundations/workspace";
import { click, find, findAll, mount, type Mounted, press, rightClick, setWindowSize, typeInto } from "../menus/testing/mount";
import { Sidebar, type SidebarProps } from "./Sidebar";
import { LIBRARY } from "./testing/workspaces";

let mounted: Mounted | undefined;
afterEach(() => mounted?.unmount());
beforeEach(() => setWindowSize(1280, 800));

function callbacks() {
  return {
    onToggleCollapsed: vi.fn(),
    onSelectDocument: vi.fn(),
    onNewDocument: vi.fn(),
    onRenameDocument: vi.fn(),
    onCloseDocument: vi.fn(),
    onMoveDocument: vi.fn(),
    onCreateProject: vi.fn(),
    onRenameProject: vi.fn(),
    onDeleteProject: vi.fn(),
  };
}

function show(collapsed = false, workspace: Workspace = LIBRARY) {
  const triggered = callbacks();
  const props = (isCollapsed: boolean): SidebarProps => ({ workspace, collapsed: isCollapsed, ...triggered });
  mounted = mount(<Sidebar {...props(collapsed)} />);
  const root = mounted.container;
  const view = {
    triggered,
    setCollapsed: (isCollapsed: boolean) => mounted?.render(<Sidebar {...props(isCollapsed)} />),
    search: (text: string) => typeInto(find<HTMLInputElement>(root, "input[type='search']"), text),
    footer: () => find(root, ".sidebar-footer").textContent,
    projects: () => findAll(root, ".project-name").map((name) => name.textContent),
    documents: () => findAll(root, ".document-name").map((name) => name.textContent),
    row: (name: string) => {
      const row = findAll(root, ".document-row").find((candidate) => candidate.querySelector(".document-name")?.textContent === name);
      if (row === undefined) throw new Error(`No row for ${name}`);
      return row;
    },
    header: (name: string) => {
      const header = findAll(root, ".project-header").find((candidate) => candidate.querySelector(".project-name")?.textContent === name);
      if (header === undefined) throw new Error(`No header for ${name}`);
      return header;
    },
    menu: () => root.querySelector<HTMLElement>(".fluent-flyout"),
    chooseInMenu: (label: string) => {
      const item = findAll(view.menu() ?? root, "[role='menuitem']").find((candidate) => candidate.textContent === label);
      if (item === undefined) throw new Error(`No item ${label}`);
      click(item);
    },
  };
  return view;
}

describe("the collapse button", () => {
  it.each([
    [false, "‹", "Collapse sidebar", "true"],
    [true, "›", "Expand sidebar", "false"],
  ])("with the sidebar collapsed %s shows %s named %s", (collapsed, glyph, name, expanded) => {
    const { triggered } = show(collapsed);
    const button = find(document, ".sidebar-collapse");
    expect([button.textContent, button.getAttribute("aria-label"), button.title, button.getAttribute("aria-expanded")]).toEqual([
      glyph,
      name,
      name,
      expanded,
    ]);
    click(button);
    expect(triggered.onToggleCollapsed).toHaveBeenCalledOnce();
  });

  it("leaves nothing but itself in a collapsed sidebar", () => {
    show(true);
    expect(findAll(document, ".sidebar button, .sidebar input")).toHaveLength(1);
  });

  it("forgets the search, the folded projects and an open menu when the sidebar collapses", () => {
    const view = show();
    click(find(view.header("Flows"), ".project-fold"));
    view.search("o");
    rightClick(view.row("Network"), 10, 10);
    view.setCollapsed(true);
    view.setCollapsed(false);
    expect(view.menu()).toBeNull();
    expect(find<HTMLInputElement>(document, "input[type='search']").value).toBe("");
    expect(view.documents()).toEqual(["Checkout", "Login flow", "Services", "Network", "Plant floor"]);
  });
});

describe("the project groups", () => {
  it("show every project with its count, and a note under an empty one", () => {
    const view = show();
    expect(view.projects()).toEqual(["Flows", "Systems", "Empty"]);
    expect(findAll(document, ".project-count").map((count) => count.textContent)).toEqual(["2", "3", "0"]);
    expect(find(document, "#project-p3").textContent).toBe("No documents yet");
    expect(view.footer()).toBe("3 projects • 5 documents");
  });

  it("fold and unfold their documents, reporting it", () => {
    const view = show();
    const fold = find(view.header("Flows"), ".project-fold");
    expect([fold.getAttribute("aria-expanded"), fold.getAttribute("aria-controls")]).toEqual(["true", "project-p1"]);
    click(fold);
    expect(fold.getAttribute("aria-expanded")).toBe("false");
    expect(view.documents()).toEqual(["Services", "Network", "Plant floor"]);
    click(fold);
    expect(view.documents()).toEqual(["Checkout", "Login flow", "Services", "Network", "Plant floor"]);
  });

  it("stay folded while searching", () => {
    const view = show();
    click(find(view.header("Flows"), ".project-fold"));
    view.search("mmd");
    expect(view.projects()).toEqual(["Flows"]);
    expect(view.documents()).toEqual([]);
    expect(find(view.header("Flows"), ".project-count").textContent).toBe("2");
  });

  it("open the project menu from the options button and from a right click", () => {
    const view = show();
    const options = find(view.header("Systems"), "[aria-haspopup='menu']");
    expect([options.getAttribute("aria-label"), options.title]).toEqual(["Systems options", "Systems options"]);
    click(options);
    view.chooseInMenu("Rename project");
    expect(view.triggered.onRenameProject).toHaveBeenCalledWith("p2");
    expect(rightClick(find(view.header("Systems"), ".project-name"), 40, 100).defaultPrevented).toBe(true);
    expect(view.menu()?.getAttribute("aria-label")).toBe("Systems options");
    view.chooseInMenu("New document");
    expect(view.triggered.onNewDocument).toHaveBeenCalledWith("p2");
    expect(view.menu()).toBeNull();
  });
});

describe("the search", () => {
  it.each([
    ["mmd", ["Flows"], ["Checkout", "Login flow"], "2 matching • of 5"],
    ["plant", ["Systems"], ["Services", "Plant floor"], "2 matching • of 5"],
    ["  ", ["Flows", "Systems", "Empty"], ["Checkout", "Login flow", "Services", "Network", "Plant floor"], "3 projects • 5 documents"],
  ])("for %j lists %j with %j", (query, projects, documents, footer) => {
    const view = show();
    view.search(query);
    expect([view.projects(), view.documents(), view.footer()]).toEqual([projects, documents, footer]);
    expect(document.querySelector(".sidebar-projects > .sidebar-note")).toBeNull();
  });

  it("without a match hides every project and says so", () => {
    const view = show();
    view.search("zebra");
    expect(view.projects()).toEqual([]);
    expect(find(document, ".sidebar-projects > .sidebar-note").textContent).toBe("No documents found");
    expect(view.footer()).toBe("0 matching • of 5");
  });
});

describe("a document row", () => {
  it.each([
    ["Checkout", false, "Not saved to disk yet", "Mermaid · Not saved yet", false],
    ["Login flow", true, "/home/ann/Login flow.mmd", "Mermaid · Unsaved changes", true],
    ["Services", false, "/home/ann/Services.puml", "PlantUML · Saved", false],
  ])("for %s shows selection %s, tooltip %j, %j and a dot: %s", (name, selected, tooltip, detail, dot) => {
    const row = show().row(name);
    const main = find(row, ".document-select");
    expect(row.classList.contains("is-selected")).toBe(selected);
    expect(main.getAttribute("aria-current")).toBe(selected ? "page" : null);
    expect(main.title).toBe(tooltip);
    expect(find(row, ".document-detail").textContent).toBe(detail);
    expect(row.querySelector(".document-dirty[title='Unsaved changes']") !== null).toBe(dot);
  });

  it("selects its document", () => {
    const view = show();
    click(find(view.row("Network"), ".document-select"));
    expect(view.triggered.onSelectDocument).toHaveBeenCalledWith("d4");
  });

  it("opens the document menu named by the full file name", () => {
    const view = show();
    const options = find(view.row("Network"), "[aria-haspopup='menu']");
    expect(options.getAttribute("aria-label")).toBe("Network.dot options");
    click(options);
    view.chooseInMenu("Move to “Empty”");
    expect(view.triggered.onMoveDocument).toHaveBeenCalledWith("d4", "p3");
  });

  it("opens the document menu at the pointer on a right click, replacing another one", () => {
    const view = show();
    rightClick(view.row("Checkout"), 60, 200);
    expect(view.menu()?.getAttribute("aria-label")).toBe("Checkout.mmd options");
    press(document.activeElement ?? document.body, "ArrowDown");
    expect(document.activeElement?.textContent).toBe("Move to “Systems”");
    rightClick(find(view.row("Network"), ".document-detail"), 60, 760);
    expect(findAll(document, ".fluent-flyout")).toHaveLength(1);
    expect(view.menu()?.getAttribute("aria-label")).toBe("Network.dot options");
    expect(view.menu()?.style.bottom).toBe("45px");
    expect(document.activeElement?.textContent).toBe("Rename");
    view.chooseInMenu("Close document");
    expect(view.triggered.onCloseDocument).toHaveBeenCalledWith("d4");
  });
});

describe("the Add menu", () => {
  it("creates a document in the active document's project, or a project", () => {
    const view = show();
    const add = find(document, ".sidebar-search [aria-haspopup='menu']");
    expect([add.getAttribute("aria-label"), add.title, add.querySelector(".fluent-flyout-chevron")]).toEqual(["Add", "Add", null]);
    click(add);
    view.chooseInMenu("New document…");
    expect(view.triggered.onNewDocument).toHaveBeenCalledWith("p1");
    click(add);
    view.chooseInMenu("New project…");
    expect(view.triggered.onCreateProject).toHaveBeenCalledOnce();
  });
});
