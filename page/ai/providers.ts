/** The AI providers: their display names and which settings fields hold their endpoint and API key. */

import type { AiProvider, AppSettings } from "../foundations/settings";
import { translate } from "../i18n";

export type EndpointField = "ollamaEndpoint" | "openAICompatibleEndpoint" | "customEndpoint";
export type ApiKeyField = "ollamaApiKey" | "openAIApiKey" | "customApiKey";

/** The wire protocol a provider speaks; the built-in engine speaks none. */
export type ProviderProtocol = "ollama" | "openAICompatible" | "none";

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

const LABEL_KEYS: Readonly<Record<AiProvider, string>> = {
  ollama: "aiClient.providerOllama",
  openAICompatible: "aiClient.providerLmStudio",
  custom: "aiClient.providerCustom",
  localEngine: "aiClient.providerBuiltIn",
};

/**
 * The display name of a provider in the current interface language. A provider this build does not
 * know (a record from another build) is named like the custom one, whose fields it uses.
 */
export function providerLabel(provider: AiProvider): string {
  return translate(LABEL_KEYS[provider] ?? LABEL_KEYS.custom);
}

/** The settings field a form's Endpoint input edits for this provider (every other provider: custom). */
export function endpointField(provider: AiProvider): EndpointField {
  if (provider === "ollama") return "ollamaEndpoint";
  if (provider === "openAICompatible") return "openAICompatibleEndpoint";
  return "customEndpoint";
}

/** The settings field a form's API key input edits for this provider (every other provider: custom). */
export function apiKeyField(provider: AiProvider): ApiKeyField {
  if (provider === "ollama") return "ollamaApiKey";
  if (provider === "openAICompatible") return "openAIApiKey";
  return "customApiKey";
}

/** Ollama speaks its own API; the built-in engine none; every other provider the OpenAI-compatible one. */
export function providerProtocol(provider: AiProvider): ProviderProtocol {
  if (provider === "ollama") return "ollama";
  if (provider === "localEngine") return "none";
  return "openAICompatible";
}

/** The endpoint the client uses for the chosen provider, as stored; the built-in engine has none. */
export function providerEndpoint(settings: AiSettings): string {
  return settings.provider === "localEngine" ? "" : settings[endpointField(settings.provider)];
}

/** The API key the client sends for the chosen provider, as stored; the built-in engine has none. */
export function providerApiKey(settings: AiSettings): string {
  return settings.provider === "localEngine" ? "" : settings[apiKeyField(settings.provider)];
}
