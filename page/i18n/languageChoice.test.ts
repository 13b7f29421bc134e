import { describe, expect, it } from "vitest";
import { detectSystemLanguage, resolveUiLanguage } from "./languageChoice";

describe("detectSystemLanguage", () => {
  it.each([
    [["nb-NO", "de-AT"], "de"],
    [["en-GB"], "en"],
    [["pt-BR"], "pt"],
    [["zh-tw"], "zh-TW"],
    [["zh-HK"], "zh-CN"],
    [["ZH-CN"], "zh-CN"],
    [["fr-CA", "ja"], "fr"],
    [["nb-NO", "fi"], "en"],
    [["", "ko-KR"], "ko"],
    [[], "en"],
  ])("preferences %j give %s", (languages, code) => {
    expect(detectSystemLanguage({ languages })).toBe(code);
  });

  it("uses the single preferred language when the list is empty", () => {
    expect(detectSystemLanguage({ languages: [], language: "ar-EG" })).toBe("ar");
  });
});

describe("resolveUiLanguage", () => {
  it.each([
    ["system", { languages: ["es-MX"] }, "es"],
    ["ja", { languages: ["es-MX"] }, "ja"],
    ["xx", { languages: ["es-MX"] }, "xx"],
  ])("setting %s with %j gives %s", (setting, preferences, code) => {
    expect(resolveUiLanguage(setting, preferences)).toBe(code);
  });
});
