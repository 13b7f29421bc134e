/** The one part of the page that talks to a language-model server (Ollama or OpenAI-compatible). */

import type { AiSettings } from "./providers";

export interface ChatMessage {
  readonly role: "system" | "user";
  readonly content: string;
}

/** Sends one chat request; resolves with the whole reply, never empty. Errors carry a message for the user. */
export async function sendChat(settings: AiSettings, messages: readonly ChatMessage[]): Promise<string> {
  void settings;
  void messages;
  throw new Error("not built yet");
}

/** The models the server offers, in its order. */
export async function listModels(settings: AiSettings): Promise<string[]> {
  void settings;
  throw new Error("not built yet");
}
