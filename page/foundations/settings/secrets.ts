/**
 * The API keys are secrets: they live in the platform's credential store, never in the settings text
 * kept in local storage. This is the page's view of that store and the names the keys go by in it.
 */

export interface SecretStore {
  /** The stored value, or null when the store holds nothing under the name. */
  read(name: string): Promise<string | null>;
  write(name: string, value: string): Promise<void>;
  remove(name: string): Promise<void>;
}

export type ApiKeyField = "ollamaApiKey" | "openAIApiKey" | "customApiKey";

/** Settings field → name of its entry in the credential store. */
export const API_KEY_SECRETS: Readonly<Record<ApiKeyField, string>> = {
  ollamaApiKey: "tessaline.ai.ollamaApiKey",
  openAIApiKey: "tessaline.ai.openAIApiKey",
  customApiKey: "tessaline.ai.customApiKey",
};

export const API_KEY_FIELDS: readonly ApiKeyField[] = ["ollamaApiKey", "openAIApiKey", "customApiKey"];
