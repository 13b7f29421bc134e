/**
 * The editable prompt templates sent to the language model, their default texts, and how templates
 * kept with the settings are read back.
 */

export interface PromptTemplate {
  /** Sent as stored; placeholders in it are not filled. */
  readonly system: string;
  /** Placeholders such as {{LANGUAGE}} are filled before sending. */
  readonly user: string;
}

export interface PromptSet {
  readonly generate: PromptTemplate;
  readonly fix: PromptTemplate;
  readonly refactor: PromptTemplate;
}

export type PromptName = keyof PromptSet;

export const PROMPT_NAMES: readonly PromptName[] = ["generate", "fix", "refactor"];

function lines(...texts: string[]): string {
  return texts.join("\n");
}

export const defaultPrompts: PromptSet = Object.freeze({
  generate: Object.freeze({
    system:
      "You are an expert at creating diagram source code from natural language descriptions. Respect the requested diagram language exactly. Output only valid source code, without explanations or markdown fences.",
    user: lines(
      "Diagram language: {{LANGUAGE}}",
      "",
      "Description:",
      "{{DESCRIPTION}}",
      "",
      "Output the {{LANGUAGE}} diagram code only.",
    ),
  }),
  fix: Object.freeze({
    system:
      "You are an expert diagram doctor. Repair source code so it renders successfully, preserving the requested diagram language. Output only valid source code, without explanations or markdown fences.",
    user: lines(
      "Diagram language: {{LANGUAGE}}",
      "",
      "Diagram source:",
      "{{DIAGRAM}}",
      "",
      "Render error:",
      "{{ERROR}}",
      "",
      "User intent (optional):",
      "{{INTENT}}",
      "",
      "Return the corrected {{LANGUAGE}} source code only.",
    ),
  }),
  refactor: Object.freeze({
    system:
      "You are an expert diagram refactoring assistant. Improve readability and structure while preserving semantics and the requested diagram language. Output only source code, without explanations or markdown fences.",
    user: lines(
      "Diagram language: {{LANGUAGE}}",
      "",
      "Diagram source:",
      "{{DIAGRAM}}",
      "",
      "User intent (optional):",
      "{{INTENT}}",
      "",
      "Return the refactored {{LANGUAGE}} source code only.",
    ),
  }),
});

/** A new, independent copy of the default templates. */
export function copyDefaultPrompts(): PromptSet {
  return {
    generate: { ...defaultPrompts.generate },
    fix: { ...defaultPrompts.fix },
    refactor: { ...defaultPrompts.refactor },
  };
}

function member(value: unknown, name: string): unknown {
  return typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)[name]
    : undefined;
}

/**
 * One stored text. Some older records kept the default texts with their line feeds written as the
 * two characters backslash and "n"; such a text is the default again.
 */
function loadText(stored: unknown, fallback: string): string {
  if (typeof stored !== "string") return fallback;
  if (stored === fallback.replaceAll("\n", "\\n")) return fallback;
  return stored;
}

function loadTemplate(stored: unknown, fallback: PromptTemplate): PromptTemplate {
  return {
    system: loadText(member(stored, "system"), fallback.system),
    user: loadText(member(stored, "user"), fallback.user),
  };
}

/**
 * The templates of a stored `prompts` value. A missing template or text takes the default; keys other
 * than the three template names are dropped; nothing stored at all gives a fresh copy of the defaults.
 */
export function loadPromptTemplates(stored: unknown): PromptSet {
  return {
    generate: loadTemplate(member(stored, "generate"), defaultPrompts.generate),
    fix: loadTemplate(member(stored, "fix"), defaultPrompts.fix),
    refactor: loadTemplate(member(stored, "refactor"), defaultPrompts.refactor),
  };
}
