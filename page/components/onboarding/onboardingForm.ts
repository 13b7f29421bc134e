/**
 * The onboarding form's edits of its settings copy. The Endpoint and API key inputs edit the fields of
 * the chosen provider, so switching provider loses neither.
 */

import { apiKeyField, endpointField } from "../../ai";
import type { AiProvider, AppSettings } from "../../foundations/settings";
import { translate } from "../../i18n";

/** The providers offered, with their labels' keys; the built-in engine is not among them. */
export const ONBOARDING_PROVIDERS: readonly { readonly value: AiProvider; readonly labelKey: string }[] = [
  { value: "ollama", labelKey: "settings.general.providerOllama" },
  { value: "openAICompatible", labelKey: "settings.general.providerLmStudio" },
  { value: "custom", labelKey: "settings.general.providerCustom" },
];

/** Another provider: the model chosen for the previous one no longer applies. */
export function withProvider(settings: AppSettings, provider: AiProvider): AppSettings {
  return { ...settings, provider, model: "" };
}

export function endpointOf(settings: AppSettings): string {
  return settings[endpointField(settings.provider)];
}

export function withEndpoint(settings: AppSettings, endpoint: string): AppSettings {
  return { ...settings, [endpointField(settings.provider)]: endpoint };
}

export function apiKeyOf(settings: AppSettings): string {
  return settings[apiKeyField(settings.provider)];
}

export function withApiKey(settings: AppSettings, apiKey: string): AppSettings {
  return { ...settings, [apiKeyField(settings.provider)]: apiKey };
}

export function withModel(settings: AppSettings, model: string): AppSettings {
  return { ...settings, model };
}

export function hasModel(settings: Pick<AppSettings, "model">): boolean {
  return settings.model.trim() !== "";
}

/** After a model listing: a model already set stays; with none, the first listed one is chosen. */
export function withListedModels(settings: AppSettings, models: readonly string[]): AppSettings {
  const first = models[0];
  return hasModel(settings) || first === undefined ? settings : withModel(settings, first);
}

/** The status line after a successful listing. */
export function modelsFoundText(count: number): string {
  return count === 0 ? translate("onboarding.noModelsFound") : translate("onboarding.modelsFound", { count });
}

/** The settings the onboarding completes with, whichever footer button was pressed. */
export function completedSettings(settings: AppSettings): AppSettings {
  return { ...settings, hasCompletedLLMSetup: true };
}

/** The models to choose from: the listed ones, after the model already set when the list lacks it. */
export function modelChoices(models: readonly string[], model: string): readonly string[] {
  return model.trim() === "" || models.includes(model) ? models : [model, ...models];
}
