// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { type AppSettings, defaultSettings } from "../../foundations/settings";
import { click, find, findAll, mouseDown, press } from "../menus/testing/mount";
import {
  clickButton,
  control,
  dialogBox,
  footerStatus,
  openDialog,
  type OpenDialog,
  scrim,
  setControl,
  showPage,
} from "./testing/dialogHarness";

/** A record whose hidden fields differ from the defaults, with a field this build does not know. */
function storedSettings(): AppSettings {
  return {
    ...defaultSettings(),
    layout: { sidebar: 0.3, ai: 0.2, editor: 0.6 },
    sidebarCollapsed: true,
    aiCollapsed: true,
    hasCompletedLLMSetup: true,
    model: "llama3",
    futureField: "kept",
  } as AppSettings;
}

let dialog: OpenDialog | undefined;

function open(settings = storedSettings()): OpenDialog {
  dialog = openDialog(settings);
  return dialog;
}

afterEach(() => {
  dialog?.mounted.unmount();
  dialog = undefined;
});

const navItems = () => findAll<HTMLButtonElement>(document, ".settings-nav-item");
const currentPage = () => navItems().filter((item) => item.getAttribute("aria-current") === "page").map((item) => item.textContent);

describe("SettingsDialog frame", () => {
  it("is a modal dialog named Settings with a header, a named navigation column and a footer", () => {
    open();
    const box = dialogBox();
    expect(box.parentElement?.classList.contains("dialog-scrim")).toBe(true);
    expect([box.getAttribute("role"), box.getAttribute("aria-modal"), box.getAttribute("aria-label")]).toEqual(["dialog", "true", "Settings"]);
    expect(find(box, ".settings-title").textContent).toBe("Settings");
    const close = find<HTMLButtonElement>(box, ".settings-close");
    expect([close.textContent, close.getAttribute("aria-label"), close.title]).toEqual(["✕", "Close settings", "Close"]);
    expect(find(box, "nav.settings-nav").getAttribute("aria-label")).toBe("Settings");
    expect(navItems().map((item) => item.textContent)).toEqual(["General", "Models", "Preview", "Prompts", "About"]);
    expect(currentPage()).toEqual(["General"]);
    expect(footerStatus()).toBe("Changes are not saved");
    expect(findAll(box, ".settings-footer button").map((button) => button.textContent)).toEqual(["Cancel", "Save"]);
  });

  it("shows one page at a time and marks its navigation button as the current page", () => {
    open();
    for (const [page, label] of [["models", "Models"], ["preview", "Preview"], ["prompts", "Prompts"], ["licenses", "About"], ["general", "General"]] as const) {
      showPage(page);
      expect(currentPage()).toEqual([label]);
      expect(findAll(document, ".settings-content").map((content) => content.dataset["page"])).toEqual([page]);
    }
  });
});

describe("closing", () => {
  it.each([
    ["the ✕ button", () => clickButton(".settings-close")],
    ["Cancel", () => clickButton(".settings-cancel")],
    ["Escape in a field", () => press(control("mermaidTheme"), "Escape")],
    ["Escape with the focus outside the dialog", () => press(document.body, "Escape")],
    ["a press on the backdrop", () => mouseDown(scrim())],
  ])("%s closes without saving, even after edits", (_way, close) => {
    const { onClose, onSave } = open();
    setControl("fontSize", "18");
    showPage("preview");
    setControl("mermaidTheme", "ocean");
    close();
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onSave).not.toHaveBeenCalled();
  });

  it("a press that starts inside the box never closes", () => {
    const { onClose } = open();
    for (const target of [dialogBox(), find(document, ".settings-nav"), find(document, ".settings-footer"), control("theme")]) {
      mouseDown(target);
    }
    expect(onClose).not.toHaveBeenCalled();
  });

  it("other keys do not close", () => {
    const { onClose } = open();
    press(control("fontSize"), "Enter");
    press(document.body, "a");
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe("saving", () => {
  it("Save hands over the whole copy, hidden and unknown fields included, and the dialog stays open", () => {
    const settings = storedSettings();
    const { onSave, onClose } = open(settings);
    setControl("fontSize", "17");
    clickButton(".settings-save");
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave.mock.calls[0]?.[0]).toEqual({ ...storedSettings(), fontSize: 17 });
    expect(settings.fontSize).toBe(14);
    expect(onClose).not.toHaveBeenCalled();
    expect(document.querySelector(".settings-dialog")).not.toBeNull();
  });

  it("the footer reads Saved from Save until the next edit; changing pages is no edit", () => {
    open();
    clickButton(".settings-save");
    expect(footerStatus()).toBe("Saved");
    showPage("preview");
    expect(footerStatus()).toBe("Saved");
    click(control("d2Sketch"));
    expect(footerStatus()).toBe("Changes are not saved");
  });

  it("Save, an edit, then Cancel: only the saved values were handed over", () => {
    const { onSave, onClose } = open();
    setControl("fontSize", "17");
    clickButton(".settings-save");
    setControl("fontSize", "19");
    clickButton(".settings-cancel");
    expect(onSave.mock.calls.map(([saved]) => saved.fontSize)).toEqual([17]);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("takes its copy once: a new record from the shell while open does not replace the edits", () => {
    const { rerender, onSave } = open();
    setControl("fontSize", "16");
    rerender({ ...storedSettings(), fontSize: 20, liveRender: false });
    expect(control("fontSize").value).toBe("16");
    clickButton(".settings-save");
    expect(onSave.mock.calls[0]?.[0]).toMatchObject({ fontSize: 16, liveRender: true });
  });
});

describe("controls write their field into the copy", () => {
  it.each([
    ["general", "theme", "dark", { theme: "dark" }],
    ["general", "fontSize", "17", { fontSize: 17 }],
    ["general", "language", "de", { language: "de" }],
    ["general", "ollamaEndpoint", " http://10.0.0.5:11434/ ", { ollamaEndpoint: " http://10.0.0.5:11434/ " }],
    ["general", "ollamaApiKey", "sk-typed", { ollamaApiKey: "sk-typed" }],
    ["general", "temperature", "1.3", { temperature: 1.3 }],
    ["models", "model", "qwen2.5-coder", { model: "qwen2.5-coder" }],
    ["preview", "mermaidTheme", "ocean", { mermaidTheme: "ocean" }],
    ["preview", "d2ThemeId", "300", { d2ThemeId: 300 }],
    ["preview", "d2DarkThemeId", "0", { d2DarkThemeId: 0 }],
    ["preview", "d2Layout", "elk", { d2Layout: "elk" }],
    ["preview", "previewBackground", "black", { previewBackground: "black" }],
  ] as const)("%s page: %s set to %j", (page, name, value, expected) => {
    const { onSave } = open();
    showPage(page);
    setControl(name, value);
    clickButton(".settings-save");
    expect(onSave.mock.calls[0]?.[0]).toEqual({ ...storedSettings(), ...expected });
  });

  it.each([
    ["general", "liveRender", "Live render", { liveRender: false }],
    ["general", "stream", "Stream responses", { stream: false }],
    ["preview", "d2Sketch", "Sketch style", { d2Sketch: true }],
  ] as const)("%s page: the %s switch is a check box named %j", (page, name, title, expected) => {
    const { onSave } = open();
    showPage(page);
    const box = control(name);
    expect([box.type, box.getAttribute("aria-label")]).toEqual(["checkbox", title]);
    click(box);
    clickButton(".settings-save");
    expect(onSave.mock.calls[0]?.[0]).toEqual({ ...storedSettings(), ...expected });
  });

  it.each([
    ["fontSize", "Editor font size", ["12", "20", "1"], "17", "17px"],
    ["temperature", "Temperature", ["0", "2", "0.1"], "1", "1.0"],
  ])("the %s slider is named %j, keeps its range and shows its value beside it", (name, title, range, value, shown) => {
    open();
    const slider = control(name);
    expect([slider.getAttribute("aria-label"), slider.min, slider.max, slider.step]).toEqual([title, ...range]);
    setControl(name, value);
    expect(slider.closest(".settings-slider")?.querySelector("output")?.textContent).toBe(shown);
  });
});
