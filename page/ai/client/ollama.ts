/** The Ollama API: /api/chat with newline-delimited JSON when streamed, /api/tags for the models. */

import { listAt, namesIn, parseJsonLine, textAt } from "./json";
import { wireMessages, type WireProtocol } from "./wire";

function reply(body: unknown): string {
  return textAt(body, "message", "content");
}

export const ollamaProtocol: WireProtocol = {
  chatPath: "/api/chat",
  modelsPath: "/api/tags",
  chatBody: (settings, messages) => ({
    model: settings.model,
    messages: wireMessages(messages),
    stream: settings.stream,
    options: { temperature: settings.temperature },
  }),
  reply,
  // The closing line with the done flag and a line with only an error object carry no content.
  streamLine: (line) => reply(parseJsonLine(line)),
  modelNames: (body) => namesIn(listAt(body, "models"), "name"),
};
