/** The one part of the page that talks to a language-model server (Ollama or OpenAI-compatible). */

import { translate } from "../i18n";
import type { ChatMessage } from "./client/chatMessage";
import { readLineStream } from "./client/lineStream";
import { ollamaProtocol } from "./client/ollama";
import { openAICompatibleProtocol } from "./client/openAICompatible";
import { readBodyText, requestAddress, requestHeaders, sendRequest } from "./client/request";
import type { WireProtocol } from "./client/wire";
import { providerApiKey, providerEndpoint, providerProtocol, type AiSettings } from "./providers";

export type { ChatMessage } from "./client/chatMessage";
export { readLineStream, type LineParser } from "./client/lineStream";
export { requestAddress, requestHeaders } from "./client/request";

/** The protocol of a provider that has one. */
function wireProtocol(settings: AiSettings): WireProtocol | null {
  switch (providerProtocol(settings.provider)) {
    case "ollama":
      return ollamaProtocol;
    case "openAICompatible":
      return openAICompatibleProtocol;
    case "none":
      return null;
  }
}

function failure(key: string): Error {
  return new Error(translate(key));
}

/** A whole answer body as JSON; a blank body is no reply at all. */
async function readReplyBody(response: Response): Promise<unknown> {
  const text = await readBodyText(response);
  return text.trim() === "" ? undefined : (JSON.parse(text) as unknown);
}

/**
 * Sends one chat request; resolves with the whole reply, never empty. Errors carry a message for the user.
 * A streamed reply is handed over only once the stream has ended; streaming changes only the wire format.
 */
export async function sendChat(settings: AiSettings, messages: readonly ChatMessage[]): Promise<string> {
  const protocol = wireProtocol(settings);
  if (protocol === null) throw failure("aiClient.builtInMacOnly");
  // Checked trimmed, sent as stored.
  if (settings.model.trim() === "") throw failure("aiClient.selectModel");
  const endpoint = providerEndpoint(settings);
  if (endpoint.trim() === "") throw failure("aiClient.configureEndpoint");

  const response = await sendRequest(
    requestAddress(endpoint, protocol.chatPath),
    requestHeaders(providerApiKey(settings)),
    protocol.chatBody(settings, messages),
  );
  const reply = settings.stream
    ? await readLineStream(response, protocol.streamLine)
    : protocol.reply(await readReplyBody(response));
  if (reply === "") throw failure("aiClient.emptyResponse");
  return reply;
}

/** The models the server offers, in its order; none for the built-in engine, which is not asked. */
export async function listModels(settings: AiSettings): Promise<string[]> {
  const protocol = wireProtocol(settings);
  if (protocol === null) return [];
  const endpoint = providerEndpoint(settings);
  if (endpoint.trim() === "") throw failure("aiClient.configureEndpointFirst");

  const response = await sendRequest(
    requestAddress(endpoint, protocol.modelsPath),
    requestHeaders(providerApiKey(settings)),
  );
  return protocol.modelNames(JSON.parse(await readBodyText(response)) as unknown);
}
