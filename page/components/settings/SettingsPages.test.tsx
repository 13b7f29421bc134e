// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { defaultPrompts } from "../../ai";
import { type AppSettings, defaultSettings } from "../../foundations/settings";
import { find, findAll } from "../menus/testing/mount";
import {
  cardTitles,
  clickButton,
  control,
  deferred,
  footerStatus,
  hasControl,
  modelDescription,
  notes,
  openDialog,
  type OpenDialog,
  optionTexts,
  setControl,
  settle,
  showPage,
} from "./testing/dialogHarness";

let dialog: OpenDialog | undefined;

function open(fields: Partial<AppSettings> = {}, listing?: () => Promise<string[]>): OpenDialog {
  dialog = openDialog({ ...defaultSettings(), ...fields }, listing);
  return dialog;
}

afterEach(() => {
  dialog?.mounted.unmount();
  dialog = undefined;
});

const savedCopy = (opened: OpenDialog) => {
  clickButton(".settings-save");
  return opened.onSave.mock.lastCall?.[0];
};
const headings = () => findAll(document, ".settings-content .settings-group-heading").map((heading) => heading.textContent);
const descriptions = () =>
  findAll(document, ".settings-card").map((card) => card.querySelector(".settings-card-description")?.textContent ?? null);
const SERVER_CARDS = ["ollamaEndpoint", "ollamaApiKey", "temperature", "stream"];

describe("General page", () => {
  it("shows the appearance, language and AI provider cards with their descriptions", () => {
    open();
    expect(headings()).toEqual(["Appearance", "Language", "AI provider"]);
    expect(cardTitles()).toEqual([
      "App theme", "Editor font size", "Live render", "Display language", "Provider", "Endpoint", "API key", "Temperature", "Stream responses",
    ]);
    expect(descriptions()).toEqual([
      "Light, dark, or follow the system setting.",
      "Applies to the diagram source editor.",
      "Re-render the preview while you type.",
      "Choose the app's interface language. Unsupported system languages fall back to English.",
      "Where Generate, Ask and Fix send their requests.",
      null,
      "Optional. Stored on this device only.",
      "Lower values keep answers closer to the source.",
      "Show the reply as it is generated.",
    ]);
    expect(findAll(document, ".settings-card.is-compact .settings-card-title").map((title) => title.textContent)).toEqual([
      "Live render", "Stream responses",
    ]);
  });

  it.each([
    ["ollama", "ollamaEndpoint", "ollamaApiKey"],
    ["openAICompatible", "openAICompatibleEndpoint", "openAIApiKey"],
    ["custom", "customEndpoint", "customApiKey"],
  ] as const)("with provider %s the Endpoint and API key fields edit %s and %s", (provider, endpoint, apiKey) => {
    const opened = open({ provider, [endpoint]: "http://saved/v1", [apiKey]: "sk-saved" });
    const endpointInput = control(endpoint);
    const keyInput = control(apiKey);
    expect([endpointInput.value, endpointInput.placeholder, endpointInput.getAttribute("aria-label")]).toEqual([
      "http://saved/v1", "http://localhost:11434", "Endpoint",
    ]);
    expect([keyInput.value, keyInput.type, keyInput.autocomplete, keyInput.placeholder, keyInput.getAttribute("aria-label")]).toEqual([
      "sk-saved", "password", "off", "Optional", "API key",
    ]);
    setControl(endpoint, "http://typed");
    setControl(apiKey, "");
    expect(savedCopy(opened)).toMatchObject({ [endpoint]: "http://typed", [apiKey]: "" });
  });

  it("with the built-in engine the note replaces endpoint, key, temperature and streaming, and the Models page holds only a note", () => {
    const opened = open({ model: "llama3" });
    setControl("provider", "localEngine");
    expect(SERVER_CARDS.filter(hasControl)).toEqual([]);
    expect(cardTitles()).toEqual(["App theme", "Editor font size", "Live render", "Display language", "Provider"]);
    expect(notes()).toEqual([
      "The built-in model engine is a macOS-only feature. Use Ollama, LM Studio, or a custom compatible provider in Desktop.",
    ]);
    showPage("models");
    expect(headings()).toEqual(["Models"]);
    expect(notes()).toEqual(["Model downloads and on-device inference are not available in this Desktop build."]);
    expect(cardTitles()).toEqual([]);
    expect(findAll(document, ".settings-content button")).toEqual([]);
    expect(savedCopy(opened)).toMatchObject({ provider: "localEngine", model: "" });
    expect(opened.listModels).not.toHaveBeenCalled();
  });

  it("offers the system language first and the languages under their own names", () => {
    open({ language: "ja" });
    const select = control<HTMLSelectElement>("language");
    expect(select.value).toBe("ja");
    expect(optionTexts(select)).toEqual([
      "Use system language", "English", "简体中文", "繁體中文", "Español", "Français", "Deutsch", "日本語", "한국어", "Português", "العربية",
    ]);
  });
});

describe("provider and model list", () => {
  it("changing the provider empties the model and the list; switching back restores neither", async () => {
    const opened = open({ model: "llama3" }, () => Promise.resolve(["llama3", "qwen"]));
    showPage("models");
    clickButton(".settings-refresh");
    await settle();
    expect(optionTexts(control<HTMLSelectElement>("model"))).toEqual(["llama3", "qwen"]);
    showPage("general");
    setControl("provider", "openAICompatible");
    setControl("provider", "ollama");
    showPage("models");
    const field = control("model");
    expect([field.tagName, field.value, field.placeholder]).toEqual(["INPUT", "", "Refresh models or enter a model ID"]);
    expect(modelDescription()).toBe("Choices are stored only when you select Save.");
    expect(savedCopy(opened)).toMatchObject({ provider: "ollama", model: "" });
  });

  it("refresh queries the edited, unsaved endpoint, shows the loading status and keeps a model already set", async () => {
    const answer = deferred<string[]>();
    const opened = open({ model: "kept", ollamaApiKey: "" }, () => answer.promise);
    setControl("ollamaEndpoint", "http://10.0.0.5:11434");
    setControl("ollamaApiKey", "sk-new");
    showPage("models");
    clickButton(".settings-refresh");
    expect(modelDescription()).toBe("Loading models…");
    expect(opened.listModels).toHaveBeenCalledTimes(1);
    expect(opened.listModels.mock.calls[0]?.[0]).toMatchObject({
      provider: "ollama", ollamaEndpoint: "http://10.0.0.5:11434", ollamaApiKey: "sk-new", model: "kept",
    });
    answer.resolve(["a", "b"]);
    await settle();
    expect(modelDescription()).toBe("2 models found");
    expect(control<HTMLSelectElement>("model").value).toBe("kept");
    expect(opened.onSave).not.toHaveBeenCalled();
    expect(savedCopy(opened)).toMatchObject({ model: "kept", ollamaEndpoint: "http://10.0.0.5:11434" });
  });

  it("a listing with no model set chooses the first model, which is an edit", async () => {
    const opened = open({ model: "" }, () => Promise.resolve(["mistral", "phi"]));
    showPage("models");
    clickButton(".settings-save");
    clickButton(".settings-refresh");
    await settle();
    expect(control<HTMLSelectElement>("model").value).toBe("mistral");
    expect(optionTexts(control<HTMLSelectElement>("model"))).toEqual(["mistral", "phi"]);
    expect(footerStatus()).toBe("Changes are not saved");
    setControl("model", "phi");
    expect(savedCopy(opened)).toMatchObject({ model: "phi" });
  });

  it.each([
    [[], "No models found", "INPUT"],
    [["only"], "1 model found", "SELECT"],
    [["a", "b", "c"], "3 models found", "SELECT"],
  ])("a listing of %j reads %j and offers a %s", async (models, status, tag) => {
    open({ model: "x" }, () => Promise.resolve(models));
    showPage("models");
    clickButton(".settings-refresh");
    await settle();
    expect(modelDescription()).toBe(status);
    expect(control("model").tagName).toBe(tag);
  });

  it("a failed listing shows its message, turns the choice back into a text field and keeps the model", async () => {
    let listing = () => Promise.resolve(["a", "b"]);
    open({ model: "" }, () => listing());
    showPage("models");
    clickButton(".settings-refresh");
    await settle();
    listing = () => Promise.reject(new Error("connect ECONNREFUSED 127.0.0.1:11434"));
    clickButton(".settings-refresh");
    await settle();
    expect(modelDescription()).toBe("connect ECONNREFUSED 127.0.0.1:11434");
    const field = control("model");
    expect([field.tagName, field.value]).toEqual(["INPUT", "a"]);
  });

  it("an answer that arrives after the provider changed is dropped", async () => {
    const answer = deferred<string[]>();
    const opened = open({ model: "" }, () => answer.promise);
    showPage("models");
    clickButton(".settings-refresh");
    showPage("general");
    setControl("provider", "custom");
    answer.resolve(["late"]);
    await settle();
    showPage("models");
    expect([control("model").tagName, control("model").value]).toEqual(["INPUT", ""]);
    expect(modelDescription()).toBe("Choices are stored only when you select Save.");
    expect(savedCopy(opened)).toMatchObject({ provider: "custom", model: "" });
  });

  it("names the provider in the description of the model list", () => {
    open({ provider: "openAICompatible" });
    showPage("models");
    expect(cardTitles()).toEqual(["Available models", "Model"]);
    expect(find(document, ".settings-card-description").textContent).toBe("Queries the <openAICompatible> endpoint entered in General.");
    expect(find(document, ".settings-refresh").textContent).toBe("Refresh");
  });
});

describe("Preview page", () => {
  it("shows the Mermaid, D2 and canvas cards, D2 themes by name", () => {
    open({ d2ThemeId: 4, d2DarkThemeId: 200 });
    showPage("preview");
    expect(headings()).toEqual(["Mermaid", "D2", "Canvas"]);
    expect(cardTitles()).toEqual(["Diagram theme", "Light theme", "Dark theme", "Layout engine", "Sketch style", "Background"]);
    const light = control<HTMLSelectElement>("d2ThemeId");
    expect(light.selectedOptions[0]?.text).toBe("Cool classics");
    expect(control<HTMLSelectElement>("d2DarkThemeId").selectedOptions[0]?.text).toBe("Dark terminal");
    expect(optionTexts(light)).toHaveLength(11);
  });

  it.each([
    ["white", "rgb(255, 255, 255)"],
    ["dark", "rgb(11, 18, 32)"],
    ["gray", "rgb(107, 114, 128)"],
  ])("the swatch beside the background choice shows %s", (background, colour) => {
    open({ previewBackground: "black" });
    showPage("preview");
    const swatch = find(document, ".settings-swatch");
    expect(swatch.style.background).toBe("rgb(0, 0, 0)");
    setControl("previewBackground", background);
    expect(swatch.style.background).toBe(colour);
  });
});

describe("Prompts page", () => {
  const mine = {
    generate: { system: "gen system", user: "gen user" },
    fix: { system: "fix system", user: "fix user" },
    refactor: { system: "ref system", user: "ref user" },
  };
  const textareas = () => findAll<HTMLTextAreaElement>(document, ".settings-prompt-text");

  it("shows the note, then Generate, Fix and Refactor with their system and user prompts", () => {
    open({ prompts: mine });
    showPage("prompts");
    expect(notes()).toEqual(["These templates are sent to the configured AI provider. Use the placeholders shown in each prompt."]);
    expect(headings()).toEqual(["Generate", "Fix", "Refactor"]);
    expect(findAll(document, ".settings-prompt-label").map((label) => label.textContent)).toEqual(
      Array(3).fill(["System prompt", "User prompt"]).flat(),
    );
    expect(textareas().map((area) => [area.name, area.value, area.labels?.[0]?.textContent])).toEqual([
      ["prompts.generate.system", "gen system", "System prompt"],
      ["prompts.generate.user", "gen user", "User prompt"],
      ["prompts.fix.system", "fix system", "System prompt"],
      ["prompts.fix.user", "fix user", "User prompt"],
      ["prompts.refactor.system", "ref system", "System prompt"],
      ["prompts.refactor.user", "ref user", "User prompt"],
    ]);
    expect(find(document, ".settings-reset-prompts").textContent).toBe("Reset prompts to default");
  });

  it("an edited text is saved with the other templates unchanged", () => {
    const opened = open({ prompts: mine });
    showPage("prompts");
    setControl("prompts.fix.user", "Fix {{DIAGRAM}}\nplease");
    expect(savedCopy(opened)?.prompts).toEqual({ ...mine, fix: { system: "fix system", user: "Fix {{DIAGRAM}}\nplease" } });
  });

  it("Reset shows the defaults, but Cancel afterwards saves nothing", () => {
    const opened = open({ prompts: mine });
    showPage("prompts");
    clickButton(".settings-reset-prompts");
    expect(textareas().map((area) => area.value)).toEqual([
      defaultPrompts.generate.system, defaultPrompts.generate.user,
      defaultPrompts.fix.system, defaultPrompts.fix.user,
      defaultPrompts.refactor.system, defaultPrompts.refactor.user,
    ]);
    clickButton(".settings-cancel");
    expect(opened.onSave).not.toHaveBeenCalled();
    expect(opened.onClose).toHaveBeenCalledTimes(1);
  });

  it("Reset then Save hands over a fresh copy of the defaults", () => {
    const opened = open({ prompts: mine });
    showPage("prompts");
    clickButton(".settings-reset-prompts");
    const prompts = savedCopy(opened)?.prompts;
    expect(prompts).toEqual(defaultPrompts);
    expect(prompts).not.toBe(defaultPrompts);
    expect(prompts?.fix).not.toBe(defaultPrompts.fix);
  });
});

describe("About page", () => {
  it("shows the program, the page's version and the open-source components", () => {
    open();
    showPage("licenses");
    expect(find(document, ".settings-about-name").textContent).toBe("Tessaline Desktop");
    expect(find(document, ".settings-about-version").textContent).toBe(
      "Version 0.2.8 · Local-first AI diagram editor for Windows and Linux.",
    );
    expect(headings()).toEqual(["Open-source components"]);
    expect(findAll(document, ".settings-licence").map((row) => row.textContent)).toEqual([
      "Monaco Editor — MIT", "Mermaid — MIT", "D2.js — MPL-2.0", "React — MIT", "GTK — LGPL-2.1-or-later",
    ]);
  });
});
