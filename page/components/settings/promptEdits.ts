/** Edits of the prompt templates, each giving a new template set. */

import type { PromptName, PromptSet, PromptTemplate } from "../../ai";

export type PromptPart = keyof PromptTemplate;

/** The set with one text of one template replaced; the other templates are the same records. */
export function withPromptText(prompts: PromptSet, name: PromptName, part: PromptPart, text: string): PromptSet {
  return { ...prompts, [name]: { ...prompts[name], [part]: text } };
}
