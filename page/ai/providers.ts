/** The AI providers: their display names and which settings fields hold their endpoint and API key. */

import type { AiProvider, AppSettings } from "../foundations/settings";

export type EndpointField = "ollamaEndpoint" | "openAICompatibleEndpoint" | "customEndpoint";
export type ApiKeyField = "ollamaApiKey" | "openAIApiKey" | "customApiKey";

/** The display name of a provider in the current interface language. */
export function providerLabel(provider: AiProvider): string {
  void provider;
  throw new Error("not built yet");
}

/** The settings field a form's Endpoint input edits for this provider (every other provider: custom). */
export function endpointField(provider: AiProvider): EndpointField {
  void provider;
  throw new Error("not built yet");
}

/** The settings field a form's API key input edits for this provider (every other provider: custom). */
export function apiKeyField(provider: AiProvider): ApiKeyField {
  void provider;
  throw new Error("not built yet");
}

export type AiSettings = Pick<
  AppSettings,
  | "provider"
  | "model"
  | "temperature"
  | "stream"
  | "ollamaEndpoint"
  | "openAICompatibleEndpoint"
  | "customEndpoint"
  | "ollamaApiKey"
  | "openAIApiKey"
  | "customApiKey"
>;
