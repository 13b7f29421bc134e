import { describe, expect, it } from "vitest";
import { defaultPrompts, loadPromptTemplates } from "./prompts";

const GENERATE_SYSTEM =
  "You are an expert at creating diagram source code from natural language descriptions. Respect the requested diagram language exactly. Output only valid source code, without explanations or markdown fences.";
const FIX_SYSTEM =
  "You are an expert diagram doctor. Repair source code so it renders successfully, preserving the requested diagram language. Output only valid source code, without explanations or markdown fences.";
const REFACTOR_SYSTEM =
  "You are an expert diagram refactoring assistant. Improve readability and structure while preserving semantics and the requested diagram language. Output only source code, without explanations or markdown fences.";
const GENERATE_USER =
  "Diagram language: {{LANGUAGE}}\n\nDescription:\n{{DESCRIPTION}}\n\nOutput the {{LANGUAGE}} diagram code only.";
const FIX_USER =
  "Diagram language: {{LANGUAGE}}\n\nDiagram source:\n{{DIAGRAM}}\n\nRender error:\n{{ERROR}}\n\nUser intent (optional):\n{{INTENT}}\n\nReturn the corrected {{LANGUAGE}} source code only.";
const REFACTOR_USER =
  "Diagram language: {{LANGUAGE}}\n\nDiagram source:\n{{DIAGRAM}}\n\nUser intent (optional):\n{{INTENT}}\n\nReturn the refactored {{LANGUAGE}} source code only.";

/** How older records kept the default texts: each line feed as a backslash and an "n". */
function escaped(text: string): string {
  return text.split("\n").join("\\n");
}

describe("defaultPrompts", () => {
  it("holds the three default templates word for word", () => {
    expect(defaultPrompts).toEqual({
      generate: { system: GENERATE_SYSTEM, user: GENERATE_USER },
      fix: { system: FIX_SYSTEM, user: FIX_USER },
      refactor: { system: REFACTOR_SYSTEM, user: REFACTOR_USER },
    });
  });

  it("cannot be changed by a careless caller", () => {
    expect(() => {
      (defaultPrompts.fix as { user: string }).user = "changed";
    }).toThrow(TypeError);
  });
});

describe("loadPromptTemplates", () => {
  it.each([undefined, null, "prompts", 42, []])("gives the defaults for a stored %j", (stored) => {
    expect(loadPromptTemplates(stored)).toEqual(defaultPrompts);
  });

  it("gives a copy that can be edited without touching the defaults", () => {
    const loaded = loadPromptTemplates(undefined);
    expect(loaded.generate).not.toBe(defaultPrompts.generate);
    (loaded.generate as { user: string }).user = "edited";
    expect(defaultPrompts.generate.user).toBe(GENERATE_USER);
  });

  it.each([
    ["the escaped Generate default", { user: escaped(GENERATE_USER) }, GENERATE_USER],
    ["an edited text", { user: "Draw {{DESCRIPTION}}\nplease" }, "Draw {{DESCRIPTION}}\nplease"],
    ["an empty text", { user: "" }, ""],
    ["the escaped default with one more character", { user: `${escaped(GENERATE_USER)} ` }, `${escaped(GENERATE_USER)} `],
    ["the escaped default of another template", { user: escaped(FIX_USER) }, escaped(FIX_USER)],
    ["a missing text", { system: "Be brief." }, GENERATE_USER],
    ["a text that is not a text", { user: 7 }, GENERATE_USER],
  ])("loads %s of the Generate user prompt", (_case, generate, user) => {
    expect(loadPromptTemplates({ generate }).generate.user).toBe(user);
  });

  it("repairs escaped defaults in every template and keeps edits next to them", () => {
    const loaded = loadPromptTemplates({
      generate: { system: "Only Mermaid.", user: escaped(GENERATE_USER) },
      fix: { system: FIX_SYSTEM, user: escaped(FIX_USER) },
      refactor: { system: REFACTOR_SYSTEM, user: escaped(REFACTOR_USER) },
    });
    expect(loaded).toEqual({
      generate: { system: "Only Mermaid.", user: GENERATE_USER },
      fix: { system: FIX_SYSTEM, user: FIX_USER },
      refactor: { system: REFACTOR_SYSTEM, user: REFACTOR_USER },
    });
  });

  it("fills a missing template with the default and drops keys it does not know", () => {
    const loaded = loadPromptTemplates({ fix: { system: "s", user: "u", extra: "x" }, ask: { system: "a" } });
    expect(loaded).toEqual({
      generate: defaultPrompts.generate,
      fix: { system: "s", user: "u" },
      refactor: defaultPrompts.refactor,
    });
  });
});
