/**
 * The AI client's table of which settings fields hold each provider's endpoint and key, for tests that
 * replace the client's mapping so that the dialog is tested on its own.
 */

import type { AiProvider } from "../../../foundations/settings";

export function endpointField(provider: AiProvider) {
  if (provider === "ollama") return "ollamaEndpoint" as const;
  if (provider === "openAICompatible") return "openAICompatibleEndpoint" as const;
  return "customEndpoint" as const;
}

export function apiKeyField(provider: AiProvider) {
  if (provider === "ollama") return "ollamaApiKey" as const;
  if (provider === "openAICompatible") return "openAIApiKey" as const;
  return "customApiKey" as const;
}
