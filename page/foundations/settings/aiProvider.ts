/** The kinds of language model service the AI assistant can talk to. */

export type AiProvider = "ollama" | "openAICompatible" | "custom" | "localEngine";

/** In the order the settings dialog offers them. */
export const AI_PROVIDERS: readonly AiProvider[] = ["ollama", "openAICompatible", "custom", "localEngine"];
