/** Reading a streamed reply line by line as its bytes arrive. */

import { translate } from "../../i18n";
import { CONNECTION_LOST_TEXT, transportFailure } from "./failures";

/** Turns one line of the stream into its piece of the reply ("" for a line that carries none). */
export type LineParser = (line: string) => string;

async function nextChunk(reader: ReadableStreamDefaultReader<Uint8Array>): Promise<Uint8Array | null> {
  try {
    const { done, value } = await reader.read();
    return done ? null : value;
  } catch (error) {
    // A connection cut short must not pass for the end of the reply.
    throw transportFailure(error, CONNECTION_LOST_TEXT);
  }
}

/**
 * The pieces that `parseLine` finds in the lines of the body, joined in order, once the body has ended.
 * Bytes are decoded as UTF-8 across chunk boundaries; only the unfinished last line is kept meanwhile,
 * and a last line without a line feed still counts.
 */
export async function readLineStream(response: Response, parseLine: LineParser): Promise<string> {
  const body = response.body;
  if (body === null || body.locked) throw new Error(translate("aiClient.noResponseStream"));
  const reader = body.getReader();
  const decoder = new TextDecoder("utf-8");
  let pending = "";
  let reply = "";
  const take = (text: string): void => {
    const feed = text.lastIndexOf("\n");
    if (feed < 0) {
      pending += text;
      return;
    }
    const lines = (pending + text.slice(0, feed)).split("\n");
    pending = text.slice(feed + 1);
    for (const line of lines) reply += parseLine(line);
  };
  try {
    for (let chunk = await nextChunk(reader); chunk !== null; chunk = await nextChunk(reader)) {
      take(decoder.decode(chunk, { stream: true }));
    }
    take(decoder.decode());
    if (pending !== "") reply += parseLine(pending);
  } catch (error) {
    // Nobody will read the rest: let the connection go.
    reader.cancel().catch(() => undefined);
    throw error;
  } finally {
    reader.releaseLock();
  }
  return reply;
}
