/** The AI assistant's logic: the provider client, the prompts and the three actions. */

export { sendChat, listModels, type ChatMessage } from "./client";
export { readLineStream, requestAddress, requestHeaders, type LineParser } from "./client";
export { providerLabel, endpointField, apiKeyField, type AiSettings, type EndpointField, type ApiKeyField } from "./providers";
export { providerProtocol, providerEndpoint, providerApiKey, type ProviderProtocol } from "./providers";
export { generateDiagram, fixDiagram, askAboutDiagram, NO_RENDER_ERROR, type SendChat } from "./actions";
export { defaultPrompts, copyDefaultPrompts, PROMPT_NAMES, type PromptName, type PromptSet, type PromptTemplate } from "./prompts";
export { fillTemplate, templateMessages, stripCodeFence, type PlaceholderValues } from "./templates";
