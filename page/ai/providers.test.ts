import { afterEach, describe, expect, it } from "vitest";
import { AI_PROVIDERS, DEFAULT_SETTINGS, type AiProvider } from "../foundations/settings";
import { applyUiLanguage, CATALOGUES } from "../i18n";
import { apiKeyField, endpointField, providerApiKey, providerEndpoint, providerLabel, providerProtocol } from "./providers";

/** A provider value this build does not know, as a record from another build may hold. */
const UNKNOWN = "cloudEngine" as AiProvider;

afterEach(() => {
  applyUiLanguage("en");
});

describe("providerLabel", () => {
  it.each([
    ["ollama", "Ollama"],
    ["openAICompatible", "LM Studio"],
    ["custom", "Custom"],
    ["localEngine", "Built-in Engine"],
  ] as const)("names %s %j in English", (provider, label) => {
    expect(providerLabel(provider)).toBe(label);
  });

  it("follows the interface language", () => {
    applyUiLanguage("de");
    expect(AI_PROVIDERS.map(providerLabel)).toEqual([
      "Ollama",
      "LM Studio",
      CATALOGUES["de"]?.["aiClient.providerCustom"],
      CATALOGUES["de"]?.["aiClient.providerBuiltIn"],
    ]);
    expect(providerLabel("custom")).not.toBe("Custom");
  });
});

describe("the settings fields of each provider", () => {
  it.each([
    ["ollama", "ollamaEndpoint", "ollamaApiKey", "ollama"],
    ["openAICompatible", "openAICompatibleEndpoint", "openAIApiKey", "openAICompatible"],
    ["custom", "customEndpoint", "customApiKey", "openAICompatible"],
    ["localEngine", "customEndpoint", "customApiKey", "none"],
    [UNKNOWN, "customEndpoint", "customApiKey", "openAICompatible"],
  ] as const)("%s: endpoint %s, key %s, protocol %s", (provider, endpoint, key, protocol) => {
    expect(endpointField(provider)).toBe(endpoint);
    expect(apiKeyField(provider)).toBe(key);
    expect(providerProtocol(provider)).toBe(protocol);
  });
});

describe("the endpoint and key the client uses", () => {
  const settings = {
    ...DEFAULT_SETTINGS,
    ollamaEndpoint: "http://ollama",
    ollamaApiKey: "ollama-key",
    openAICompatibleEndpoint: "http://lm/v1",
    openAIApiKey: "lm-key",
    customEndpoint: "http://custom/v1",
    customApiKey: "custom-key",
  };

  it.each([
    ["ollama", "http://ollama", "ollama-key"],
    ["openAICompatible", "http://lm/v1", "lm-key"],
    ["custom", "http://custom/v1", "custom-key"],
    ["localEngine", "", ""],
    [UNKNOWN, "http://custom/v1", "custom-key"],
  ] as const)("for %s are %j and %j", (provider, endpoint, key) => {
    expect(providerEndpoint({ ...settings, provider })).toBe(endpoint);
    expect(providerApiKey({ ...settings, provider })).toBe(key);
  });
});
