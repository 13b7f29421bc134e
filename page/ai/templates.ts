/** Filling prompt templates, and getting the diagram source back out of a model's reply. */

import type { ChatMessage } from "./client";
import type { PromptTemplate } from "./prompts";

/** Placeholder names (without braces) and their values, in the order they are filled. */
export type PlaceholderValues = readonly (readonly [name: string, value: string])[];

/**
 * Replaces every "{{NAME}}" of each placeholder in turn, over the text as the earlier replacements left
 * it. Values go in verbatim: a "$" in a value means nothing special, and a placeholder that arrives
 * inside a value is filled only by a placeholder that comes later in the list. Names not in the list
 * stay as typed.
 */
export function fillTemplate(text: string, values: PlaceholderValues): string {
  return values.reduce((filled, [name, value]) => filled.split(`{{${name}}}`).join(value), text);
}

/** The system prompt as stored, then the user prompt with its placeholders filled. */
export function templateMessages(template: PromptTemplate, values: PlaceholderValues): ChatMessage[] {
  return [
    { role: "system", content: template.system },
    { role: "user", content: fillTemplate(template.user, values) },
  ];
}

/** An opening fence at the very start, with a diagram-language word right after it and any white space. */
const OPENING_FENCE = /^```(?:(?:mermaid|plantuml|puml|graphviz|dot|d2)(?=\s|$))?\s*/i;
/** A closing fence at the very end, with the white space before it. */
const CLOSING_FENCE = /\s*```$/;

/**
 * The source code in a reply. Each end is looked at on its own: a fence is removed only where it is the
 * very first or very last thing in the trimmed reply, so prose around a fenced block keeps that side's
 * fence. A fence tagged with any other word loses its backticks and keeps the word.
 */
export function stripCodeFence(reply: string): string {
  return reply.trim().replace(OPENING_FENCE, "").replace(CLOSING_FENCE, "").trim();
}
