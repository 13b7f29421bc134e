/** What the client needs to know of a wire protocol: its paths, its chat body and where replies sit in answers. */

import type { ChatMessage } from "./chatMessage";
import type { AiSettings } from "../providers";

export interface WireProtocol {
  readonly chatPath: string;
  readonly modelsPath: string;
  /** The JSON body of a chat request, fields in the order the server is sent them. */
  chatBody(settings: AiSettings, messages: readonly ChatMessage[]): unknown;
  /** The reply in a whole (not streamed) answer body; "" when it has none. */
  reply(body: unknown): string;
  /** The piece of reply in one line of a streamed body; "" when it has none. */
  streamLine(line: string): string;
  /** The model names of a model-list answer body, in the server's order. */
  modelNames(body: unknown): string[];
}

/** Messages with exactly their role and content, in that order, whatever else the caller's objects hold. */
export function wireMessages(messages: readonly ChatMessage[]): ChatMessage[] {
  return messages.map(({ role, content }) => ({ role, content }));
}
