/** Generate, Fix and Ask: each one chat request built from the prompts and the current document. */

import type { DiagramLanguage } from "../foundations/languages";
import type { AppSettings } from "../foundations/settings";
import { sendChat } from "./client";
import { languageName } from "../i18n";
import { stripCodeFence, templateMessages } from "./templates";

export type SendChat = typeof import("./client").sendChat;

/** What the Fix prompt says when the preview reports no render error. */
export const NO_RENDER_ERROR = "No render error reported.";

/** The proposed source for a description, which goes into the prompt as typed. */
export async function generateDiagram(
  settings: AppSettings,
  language: DiagramLanguage,
  description: string,
  send: SendChat = sendChat,
): Promise<string> {
  const messages = templateMessages(settings.prompts.generate, [
    ["LANGUAGE", languageName(language)],
    ["DESCRIPTION", description],
  ]);
  return stripCodeFence(await send(settings, messages));
}

/** The proposed repair of the source, given the render error (null: none) and the user's intent. */
export async function fixDiagram(
  settings: AppSettings,
  language: DiagramLanguage,
  source: string,
  renderError: string | null,
  intent: string,
  send: SendChat = sendChat,
): Promise<string> {
  const messages = templateMessages(settings.prompts.fix, [
    ["LANGUAGE", languageName(language)],
    ["DIAGRAM", source],
    ["ERROR", renderError ?? NO_RENDER_ERROR],
    ["INTENT", intent],
  ]);
  return stripCodeFence(await send(settings, messages));
}

/**
 * The answer to a question about the source; null when the question is blank (nothing is sent). The
 * prompts are fixed, and every question travels alone with the current source: earlier questions and
 * answers are not sent.
 */
export async function askAboutDiagram(
  settings: AppSettings,
  language: DiagramLanguage,
  source: string,
  question: string,
  send: SendChat = sendChat,
): Promise<string | null> {
  const asked = question.trim();
  if (asked === "") return null;
  const name = languageName(language);
  const reply = await send(settings, [
    {
      role: "system",
      content: `You are a concise ${name} diagram assistant. Explain the supplied diagram and answer the user's question.`,
    },
    { role: "user", content: `${name} source:\n${source}\n\nQuestion:\n${asked}` },
  ]);
  return reply.trim();
}
