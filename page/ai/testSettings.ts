/** Settings and texts shared by the AI client's tests against the fake language-model server. */

import type { FakeLlmServer } from "../../tests/fakes/llmServer.mjs";
import type { ChatMessage } from "./client";
import type { AiSettings } from "./providers";

/** The English texts of the client's own failures. */
export const AI_TEXT = {
  builtInMacOnly: "The built-in engine is currently available in the macOS edition only.",
  selectModel: "Select a model in Settings before using AI tools.",
  configureEndpoint: "Configure a provider endpoint in Settings.",
  configureEndpointFirst: "Configure a provider endpoint first.",
  noResponseStream: "The provider did not return a response stream.",
  emptyResponse: "The provider returned an empty response.",
} as const;

/**
 * Settings pointing every provider at the fake server, each under a base of its own ("/lm/v1" and
 * "/custom/v1" for the two OpenAI-compatible ones) so that a request shows whose endpoint it used.
 */
export function serverSettings(server: FakeLlmServer, overrides: Partial<AiSettings> = {}): AiSettings {
  return {
    provider: "ollama",
    model: "llama3.2:latest",
    temperature: 0.2,
    stream: true,
    ollamaEndpoint: server.url,
    openAICompatibleEndpoint: `${server.url}/lm/v1`,
    customEndpoint: `${server.url}/custom/v1`,
    ollamaApiKey: "",
    openAIApiKey: "",
    customApiKey: "",
    ...overrides,
  };
}

export const MESSAGES: readonly ChatMessage[] = [
  { role: "system", content: "You draw diagrams." },
  { role: "user", content: "Draw A → B." },
];

/** The message the network layer itself gives for fetching and reading `address`; "" when nothing fails. */
export async function transportMessage(address: string, init?: RequestInit): Promise<string> {
  try {
    await (await fetch(address, init)).text();
    return "";
  } catch (error) {
    return error instanceof Error ? error.message : String(error);
  }
}

/** The message of the JSON reader for `text`. */
export function jsonReaderMessage(text: string): string {
  try {
    JSON.parse(text);
    return "";
  } catch (error) {
    return (error as Error).message;
  }
}
