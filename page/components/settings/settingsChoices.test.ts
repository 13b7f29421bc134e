import { describe, expect, it } from "vitest";
import {
  appThemeOptions,
  d2LayoutOptions,
  d2ThemeOptions,
  diagramThemeOptions,
  languageOptions,
  previewBackgroundOptions,
  providerOptions,
  withCurrentValue,
} from "./settingsChoices";

const pairs = (options: readonly { value: string; label: string }[]) => options.map((option) => [option.value, option.label]);

describe("the dialog's choices", () => {
  it.each([
    ["app theme", appThemeOptions, [["system", "Use system setting"], ["light", "Light"], ["dark", "Dark"]]],
    [
      "provider",
      providerOptions,
      [["ollama", "Ollama"], ["openAICompatible", "LM Studio"], ["custom", "Custom OpenAI-compatible"], ["localEngine", "Built-in Engine"]],
    ],
    ["layout engine", d2LayoutOptions, [["dagre", "Dagre"], ["elk", "ELK"]]],
    ["background", previewBackgroundOptions, [["dark", "Dark"], ["black", "Black"], ["white", "White"], ["gray", "Gray"]]],
  ])("%s entries in order with their display names", (_name, options, expected) => {
    expect(pairs(options())).toEqual(expected);
  });

  it("offers the system language first, then the ten languages under their own names", () => {
    expect(pairs(languageOptions())).toEqual([
      ["system", "Use system language"],
      ["en", "English"],
      ["zh-CN", "简体中文"],
      ["zh-TW", "繁體中文"],
      ["es", "Español"],
      ["fr", "Français"],
      ["de", "Deutsch"],
      ["ja", "日本語"],
      ["ko", "한국어"],
      ["pt", "Português"],
      ["ar", "العربية"],
    ]);
  });

  it("names the diagram and D2 themes from the catalogue, D2 ids as texts", () => {
    expect(diagramThemeOptions().map((option) => option.label)).toEqual([
      "Default", "Dark", "Forest", "Neutral", "Base", "Ocean", "Sunset", "Candy", "Mint", "Midnight",
    ]);
    expect(pairs(d2ThemeOptions())).toEqual([
      ["0", "Neutral default"], ["1", "Neutral grey"], ["3", "Flagship Terrastruct"], ["4", "Cool classics"],
      ["5", "Mixed berry blue"], ["6", "Grape soda"], ["7", "Aubergine"], ["8", "Colorblind clear"],
      ["100", "Dark mauve"], ["200", "Dark terminal"], ["300", "Terminal"],
    ]);
  });

  it.each([
    ["an offered value", "elk", [["dagre", "Dagre"], ["elk", "ELK"]]],
    ["a value no entry holds, shown as it is in front", "tala", [["tala", "tala"], ["dagre", "Dagre"], ["elk", "ELK"]]],
  ])("with %s the choice shows that value", (_case, value, expected) => {
    expect(pairs(withCurrentValue(d2LayoutOptions(), value))).toEqual(expected);
  });
});
