import { describe, expect, it } from "vitest";
import { defaultPrompts } from "../../ai/prompts";
import { DEFAULT_SETTINGS } from "./appSettings";
import { loadSettings } from "./loadSettings";
import { MemoryStorage } from "./testDoubles";

const KEY = "tessaline.desktop.settings.v1";

function storedAs(value: unknown): MemoryStorage {
  return new MemoryStorage({ [KEY]: JSON.stringify(value) });
}

describe("loadSettings without usable stored settings", () => {
  it("gives the defaults on a fresh installation, onboarding not yet done", () => {
    const settings = loadSettings(new MemoryStorage());
    expect(settings).toEqual({
      theme: "system",
      language: "system",
      layout: { sidebar: 0.2, ai: 0.24, editor: 0.5 },
      sidebarCollapsed: false,
      aiCollapsed: false,
      liveRender: true,
      fontSize: 14,
      mermaidTheme: "mint",
      d2ThemeId: 4,
      d2DarkThemeId: 200,
      d2Layout: "dagre",
      d2Sketch: false,
      previewBackground: "white",
      provider: "ollama",
      ollamaEndpoint: "http://localhost:11434",
      ollamaApiKey: "",
      openAICompatibleEndpoint: "http://localhost:8000/v1",
      openAIApiKey: "",
      customEndpoint: "https://api.example.com/v1",
      customApiKey: "",
      model: "",
      temperature: 0.2,
      stream: true,
      hasCompletedLLMSetup: false,
      prompts: defaultPrompts,
    });
  });

  it.each(["{theme: dark}", "", "[]", "null", "42", '"dark"'])("gives the defaults for stored text %j", (text) => {
    const settings = loadSettings(new MemoryStorage({ [KEY]: text }));
    expect(settings).toEqual(DEFAULT_SETTINGS);
    expect(settings.hasCompletedLLMSetup).toBe(false);
  });

  it("gives the defaults when there is no storage or it cannot be read", () => {
    const unreadable = {
      getItem: () => {
        throw new DOMException("denied", "SecurityError");
      },
      setItem: () => undefined,
    };
    expect(loadSettings(unreadable)).toEqual(DEFAULT_SETTINGS);
    expect(loadSettings(null)).toEqual(DEFAULT_SETTINGS);
  });

  it("gives a record that can be changed without touching the defaults", () => {
    const settings = loadSettings(new MemoryStorage());
    expect(Object.isFrozen(settings)).toBe(false);
    expect(settings.prompts).not.toBe(DEFAULT_SETTINGS.prompts);
  });
});

describe("loadSettings of a stored record", () => {
  it("takes every stored field over the defaults", () => {
    const settings = loadSettings(
      storedAs({ theme: "dark", fontSize: 18, provider: "custom", model: "llama3", hasCompletedLLMSetup: true }),
    );
    expect(settings).toMatchObject({ theme: "dark", fontSize: 18, provider: "custom", model: "llama3" });
    expect(settings.d2ThemeId).toBe(4);
  });

  it.each([
    ["without the onboarding flag", {}, true],
    ["with the onboarding not done", { hasCompletedLLMSetup: false }, false],
    ["with the onboarding done", { hasCompletedLLMSetup: true }, true],
  ])("loads a record %s with hasCompletedLLMSetup %j", (_case, stored, expected) => {
    expect(loadSettings(storedAs(stored)).hasCompletedLLMSetup).toBe(expected);
  });

  it("repairs the pane layout", () => {
    expect(loadSettings(storedAs({ layout: { sidebar: 0.5, ai: "wide" } })).layout).toEqual({
      sidebar: 0.32,
      ai: 0.24,
      editor: 0.5,
    });
  });

  it("repairs default prompts kept with escaped line feeds and keeps edited ones", () => {
    const settings = loadSettings(
      storedAs({
        prompts: {
          generate: { system: "Mine.", user: defaultPrompts.generate.user.replaceAll("\n", "\\n") },
          fix: { user: "Fix {{DIAGRAM}}" },
        },
      }),
    );
    expect(settings.prompts).toEqual({
      generate: { system: "Mine.", user: defaultPrompts.generate.user },
      fix: { system: defaultPrompts.fix.system, user: "Fix {{DIAGRAM}}" },
      refactor: defaultPrompts.refactor,
    });
  });

  it("keeps fields it does not know, after the known ones", () => {
    const settings = loadSettings(storedAs({ windowState: { maximised: true }, theme: "light" }));
    expect(settings).toMatchObject({ windowState: { maximised: true }, theme: "light" });
    expect(Object.keys(settings).at(-1)).toBe("windowState");
  });

  it("uses stored values outside the offered choices as they are", () => {
    const settings = loadSettings(storedAs({ theme: "sepia", fontSize: 40, d2ThemeId: 2, temperature: "hot" }));
    expect(settings).toMatchObject({ theme: "sepia", fontSize: 40, d2ThemeId: 2, temperature: "hot" });
  });

  it("keeps API keys that earlier versions wrote into the settings text", () => {
    const settings = loadSettings(storedAs({ openAIApiKey: "sk-old", customApiKey: 12 }));
    expect(settings).toMatchObject({ ollamaApiKey: "", openAIApiKey: "sk-old", customApiKey: "" });
  });
});
