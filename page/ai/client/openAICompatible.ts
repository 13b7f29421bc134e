/** The OpenAI-compatible API: /chat/completions with server-sent events when streamed, /models for the models. */

import { listAt, namesIn, parseJsonLine, textAt } from "./json";
import { wireMessages, type WireProtocol } from "./wire";

/**
 * The delta content of one event line. Comments, event names, keep-alives and anything else that is not
 * JSON after the "data:" prefix carry nothing, nor does the closing "[DONE]".
 */
function streamLine(line: string): string {
  const data = line.trim().replace(/^data:\s*/, "");
  if (data === "" || data === "[DONE]") return "";
  return textAt(parseJsonLine(data), "choices", 0, "delta", "content");
}

export const openAICompatibleProtocol: WireProtocol = {
  chatPath: "/chat/completions",
  modelsPath: "/models",
  chatBody: (settings, messages) => ({
    model: settings.model,
    messages: wireMessages(messages),
    temperature: settings.temperature,
    stream: settings.stream,
  }),
  reply: (body) => textAt(body, "choices", 0, "message", "content"),
  streamLine,
  modelNames: (body) => namesIn(listAt(body, "data"), "id"),
};
