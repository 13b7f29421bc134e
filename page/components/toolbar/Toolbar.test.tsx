// @vitest-environment jsdom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { renderToStaticMarkup } from "react-dom/server";
import { afterEach, beforeEach, describe, expect, it, type Mock, vi } from "vitest";
import { MoonIcon, SunIcon } from "../icons";
import { Toolbar } from "./Toolbar";
import type { ToolbarCommand, ToolbarProps } from "./toolbarProps";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const COMMANDS: readonly ToolbarCommand[] = [
  "onNew",
  "onNewMermaid",
  "onNewPlantUML",
  "onNewGraphviz",
  "onNewD2",
  "onOpen",
  "onSave",
  "onSaveAs",
  "onRender",
  "onExportSource",
  "onExportSvg",
  "onExportPng",
  "onExportJpg",
  "onExportPdf",
  "onExportGif",
  "onToggleTemplates",
  "onToggleCloud",
  "onToggleSettings",
];

let host: HTMLDivElement;
let root: Root;

function setWindowWidth(width: number) {
  Object.defineProperty(window, "innerWidth", { configurable: true, value: width });
  window.dispatchEvent(new Event("resize"));
}

beforeEach(() => {
  setWindowWidth(1400);
  host = document.createElement("div");
  document.body.append(host);
  root = createRoot(host);
});

afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

function renderToolbar(overrides: Partial<ToolbarProps> = {}) {
  const commands = Object.fromEntries(COMMANDS.map((name) => [name, vi.fn<() => void>()])) as Record<
    ToolbarCommand,
    Mock<() => void>
  >;
  const onUpdateAppearance = vi.fn<ToolbarProps["onUpdateAppearance"]>();
  const props: ToolbarProps = {
    ...commands,
    language: "mermaid",
    dirty: false,
    isOpening: false,
    isSaving: false,
    activePanel: null,
    canExport: true,
    notice: null,
    mermaidTheme: "mint",
    previewBackground: "white",
    theme: "light",
    onUpdateAppearance,
    ...overrides,
  };
  act(() => root.render(<Toolbar {...props} />));
  return { commands, onUpdateAppearance };
}

/** The button whose accessible name (its label, or its visible text) is `name`. */
function button(name: string): HTMLButtonElement {
  const found = [...host.querySelectorAll<HTMLButtonElement>("button")].filter(
    (candidate) => (candidate.getAttribute("aria-label") ?? candidate.textContent?.trim()) === name,
  );
  if (found.length !== 1) throw new Error(`${found.length} buttons named ${name}`);
  return found[0] as HTMLButtonElement;
}

function openMenu(triggerName: string): HTMLElement[] {
  act(() => button(triggerName).click());
  return [...host.querySelectorAll<HTMLElement>("[role=menu] button")];
}

const itemTexts = (items: HTMLElement[]) => items.map((item) => item.textContent?.trim());

describe("the New button", () => {
  it.each([
    ["mermaid", "New Mermaid document"],
    ["plantuml", "New PlantUML document"],
    ["d2", "New D2 document"],
  ] as const)("with a %s document its main part is titled %s and runs onNew", (language, title) => {
    const { commands } = renderToolbar({ language });
    const primary = button("New");
    expect(primary.title).toBe(title);
    act(() => primary.click());
    expect(commands.onNew).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["Mermaid", "onNewMermaid"],
    ["PlantUML", "onNewPlantUML"],
    ["Graphviz", "onNewGraphviz"],
    ["D2", "onNewD2"],
  ] as const)("its menu item %s runs %s only", (label, command) => {
    const { commands } = renderToolbar();
    const items = openMenu("New options");
    expect(itemTexts(items)).toEqual(["Mermaid", "PlantUML", "Graphviz", "D2"]);
    act(() => items.find((item) => item.textContent?.trim() === label)?.click());
    const called = COMMANDS.filter((name) => commands[name].mock.calls.length > 0);
    expect(called).toEqual([command]);
  });
});

describe("Open, Save and Save As", () => {
  it.each([
    [{}, false, ["Open a diagram file", "Save", "Save As"]],
    [{ isSaving: true }, true, ["Saving…", "Saving…", "Saving…"]],
    [{ isOpening: true }, true, ["Opening…", "Opening…", "Opening…"]],
  ])("with %j: disabled %s, tooltips %j", (state, disabled, titles) => {
    renderToolbar(state);
    const buttons = ["Open", "Save", "Save As"].map(button);
    expect(buttons.map((candidate) => candidate.disabled)).toEqual([disabled, disabled, disabled]);
    expect(buttons.map((candidate) => candidate.title)).toEqual(titles);
  });

  it.each([
    ["Open", "onOpen"],
    ["Save", "onSave"],
    ["Save As", "onSaveAs"],
    ["Render", "onRender"],
  ] as const)("%s runs %s", (name, command) => {
    const { commands } = renderToolbar();
    act(() => button(name).click());
    expect(commands[command]).toHaveBeenCalledTimes(1);
  });

  it("keeps Render available while a file is being saved", () => {
    renderToolbar({ isSaving: true });
    expect(button("Render").disabled).toBe(false);
  });
});

describe("the Export menu", () => {
  it.each([
    [true, [false, false, false, false, false, false]],
    [false, [false, true, true, true, true, true]],
  ])("with canExport %s the items are disabled as %j", (canExport, disabled) => {
    renderToolbar({ canExport, language: "plantuml" });
    const items = openMenu("Export");
    expect(itemTexts(items)).toEqual(["puml source", "SVG image", "PNG image", "JPG image", "PDF document", "GIF image"]);
    expect(items.map((item) => (item as HTMLButtonElement).disabled)).toEqual(disabled);
  });

  it("runs the command of the chosen format", () => {
    const { commands } = renderToolbar();
    const items = openMenu("Export");
    act(() => items[3]?.click());
    expect(commands.onExportJpg).toHaveBeenCalledTimes(1);
    expect(commands.onExportSource).not.toHaveBeenCalled();
  });
});

describe("the appearance menus", () => {
  it.each([
    ["Theme", "Midnight", { mermaidTheme: "midnight" }],
    ["Background", "Gray", { previewBackground: "gray" }],
    ["Appearance", "Dark", { theme: "dark" }],
    ["Appearance", "Use system setting", { theme: "system" }],
  ])("choosing %s → %s updates %j", (menu, label, fields) => {
    const { onUpdateAppearance } = renderToolbar();
    const items = openMenu(menu);
    act(() => items.find((item) => item.textContent?.trim() === label)?.click());
    expect(onUpdateAppearance.mock.calls).toEqual([[fields]]);
  });

  it.each([
    ["Theme", "Mint"],
    ["Background", "White"],
    ["Appearance", "Light"],
  ])("the %s menu checks the current %s", (menu, label) => {
    renderToolbar();
    const checked = openMenu(menu).filter((item) => item.getAttribute("aria-checked") === "true");
    expect(itemTexts(checked)).toEqual([label]);
  });

  it.each([
    ["light", SunIcon],
    ["dark", MoonIcon],
  ] as const)("the appearance button shows the icon of %s", (theme, Icon) => {
    renderToolbar({ theme });
    expect(button("Appearance").querySelector("svg")?.outerHTML).toBe(renderToStaticMarkup(<Icon />));
  });

  it.each([
    ["gray", "#6b7280"],
    ["sepia", "none"],
  ] as const)("the background button's swatch for %s is filled with %s", (previewBackground, fill) => {
    renderToolbar({ previewBackground: previewBackground as ToolbarProps["previewBackground"] });
    expect(button("Background").querySelector("svg rect")?.getAttribute("fill")).toBe(fill);
  });
});

describe("the status area", () => {
  it.each([
    [null, false, null, null],
    [null, true, null, "Unsaved changes"],
    ["Could not save the document: disk full", true, "Could not save the document: disk full", null],
  ])("notice %j, dirty %s: alert %j, mark %j", (notice, dirty, alert, mark) => {
    renderToolbar({ notice, dirty });
    expect(host.querySelector("[role=alert]")?.textContent ?? null).toBe(alert);
    expect(host.querySelector(".toolbar-unsaved")?.textContent ?? null).toBe(mark);
  });
});

describe("the panel buttons", () => {
  it.each([
    [null, ["false", "false", "false"]],
    ["templates", ["true", "false", "false"]],
    ["cloud", ["false", "true", "false"]],
    ["settings", ["false", "false", "true"]],
  ] as const)("with %j open they report pressed %j", (activePanel, pressed) => {
    renderToolbar({ activePanel });
    expect(["Templates", "Cloud", "Settings"].map((name) => button(name).getAttribute("aria-pressed"))).toEqual(pressed);
  });

  it.each([
    ["Templates", "Templates", "onToggleTemplates"],
    ["Cloud", "Rezevev Uvidu", "onToggleCloud"],
    ["Settings", "Settings", "onToggleSettings"],
  ] as const)("%s has the tooltip %s and runs %s", (name, title, command) => {
    const { commands } = renderToolbar();
    expect(button(name).title).toBe(title);
    act(() => button(name).click());
    expect(commands[command]).toHaveBeenCalledTimes(1);
  });
});

describe("labels", () => {
  const NAMES = ["New", "Open", "Save", "Save As", "Render", "Export", "Theme", "Background", "Appearance", "Templates", "Cloud", "Settings"];

  it("are hidden at 1180 px and below, leaving the names, and come back when the window widens", () => {
    renderToolbar();
    act(() => setWindowWidth(1180));
    for (const name of NAMES) {
      expect(button(name).getAttribute("aria-label")).toBe(name);
      expect(button(name).textContent).toBe("");
    }
    act(() => setWindowWidth(1181));
    for (const name of NAMES) {
      expect(button(name).hasAttribute("aria-label")).toBe(false);
      expect(button(name).textContent?.trim()).toBe(name);
    }
  });
});
