import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startLlmServer, type FakeLlmServer } from "../../../tests/fakes/llmServer.mjs";
import { CONNECTION_LOST_TEXT } from "./failures";
import { readLineStream } from "./lineStream";

const NO_STREAM = "The provider did not return a response stream.";
const encoder = new TextEncoder();

type Chunk = string | readonly number[];

function bytes(chunk: Chunk): Uint8Array {
  return typeof chunk === "string" ? encoder.encode(chunk) : Uint8Array.from(chunk);
}

/** A response whose body yields `chunks` one read at a time, then ends, or fails with `failure` when given. */
function streamedResponse(chunks: readonly Chunk[], failure?: { readonly error: unknown }): Response {
  let next = 0;
  const body = new ReadableStream<Uint8Array>({
    pull(controller) {
      const chunk = chunks[next++];
      if (chunk !== undefined) controller.enqueue(bytes(chunk));
      else if (failure) controller.error(failure.error);
      else controller.close();
    },
  });
  return new Response(body);
}

/** The text's UTF-8 bytes, one chunk per byte. */
function byteByByte(text: string): number[][] {
  return [...encoder.encode(text)].map((byte) => [byte]);
}

async function linesOf(response: Response): Promise<string[]> {
  const lines: string[] = [];
  await readLineStream(response, (line) => {
    lines.push(line);
    return "";
  });
  return lines;
}

describe("readLineStream splits the body into lines", () => {
  it.each<[string, Chunk[], string[]]>([
    ["lines each ending in a line feed", ["a\nb\n"], ["a", "b"]],
    ["a last line without a line feed", ["a\nb"], ["a", "b"]],
    ["a line spread over chunks", ["a", "b\nc", "d\n"], ["ab", "cd"]],
    ["a line feed in a chunk of its own", ["a", "\n", "b"], ["a", "b"]],
    ["blank lines in between", ["a\n\n\nb\n"], ["a", "", "", "b"]],
    ["a carriage return before each line feed", ["a\r\nb\r\n"], ["a\r", "b\r"]],
    ["empty chunks", ["", "a\n", ""], ["a"]],
    ["no chunks at all", [], []],
  ])("with %s", async (_case, chunks, lines) => {
    expect(await linesOf(streamedResponse(chunks))).toEqual(lines);
  });

  it("joins what the parser returns for each line, in order", async () => {
    const reply = await readLineStream(streamedResponse(["one\ntw", "o\n\nthree"]), (line) => `<${line}>`);
    expect(reply).toBe("<one><two><><three>");
  });
});

describe("readLineStream decodes UTF-8 across chunks", () => {
  const text = "Zürich → 東京 🚀";

  it.each<[string, Chunk[]]>([
    ["every byte in a chunk of its own", byteByByte(`${text}\n`)],
    ["a four-byte character cut in the middle", [[0xf0, 0x9f], [0x9a, 0x80, 0x0a]]],
    ["a character's last byte together with the line feed", [[0xe2, 0x86], [0x92, 0x0a]]],
  ])("with %s", async (_case, chunks) => {
    const expected = new TextDecoder().decode(Uint8Array.from(chunks.flatMap((chunk) => [...bytes(chunk)])));
    expect(await linesOf(streamedResponse(chunks))).toEqual([expected.replace(/\n$/, "")]);
  });

  it("flushes the decoder at the end: a character cut short there shows as a replacement character", async () => {
    expect(await linesOf(streamedResponse(["ok ", [0xe6, 0x9d]]))).toEqual(["ok \uFFFD"]);
  });
});

describe("readLineStream fails", () => {
  it("without a body", async () => {
    await expect(readLineStream(new Response(null), () => "x")).rejects.toThrow(NO_STREAM);
  });

  it("with a body that someone else is already reading", async () => {
    const response = streamedResponse(["a\n"]);
    response.body?.getReader();
    await expect(readLineStream(response, () => "x")).rejects.toThrow(NO_STREAM);
  });

  it.each([
    ["with the transport's message", new TypeError("The network connection was lost."), "The network connection was lost."],
    ["with a message of its own when the transport gives none", new TypeError(""), CONNECTION_LOST_TEXT],
    ["with a message of its own when the transport throws no error object", undefined, CONNECTION_LOST_TEXT],
  ])("when the connection breaks after part of the reply, %s", async (_case, error, message) => {
    const response = streamedResponse(["first line\nsecond"], { error });
    const parsed: string[] = [];
    const reading = readLineStream(response, (line) => {
      parsed.push(line);
      return line;
    });
    await expect(reading).rejects.toThrow(message);
    // The part that arrived was read, but never handed over as the reply.
    expect(parsed).toEqual(["first line"]);
  });
});

describe("readLineStream when the line parser fails", () => {
  it("fails with the parser's error and cancels the rest of the body", async () => {
    let cancelled = false;
    const body = new ReadableStream<Uint8Array>({
      pull(controller) {
        controller.enqueue(encoder.encode("line\n"));
      },
      cancel() {
        cancelled = true;
      },
    });
    const broken = new RangeError("parser gave up");
    await expect(
      readLineStream(new Response(body), () => {
        throw broken;
      }),
    ).rejects.toBe(broken);
    expect(cancelled).toBe(true);
  });
});

describe("readLineStream over the network", () => {
  let server: FakeLlmServer;
  beforeAll(async () => {
    server = await startLlmServer();
  });
  afterAll(() => server.close());

  it("decodes characters whose bytes arrive in separate network chunks", async () => {
    const reply = "Zürich → 東京 🚀";
    server.setScenario({ reply, pieces: [reply], splitCharacters: true });
    const body = JSON.stringify({ model: "m", stream: true });

    // The cuts really reach the client: some chunk on its own is not valid UTF-8.
    const raw = await fetch(`${server.url}/api/chat`, { method: "POST", body });
    const chunks: Uint8Array[] = [];
    for (const reader = raw.body!.getReader(); ; ) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
    }
    const strict = new TextDecoder("utf-8", { fatal: true });
    expect(chunks.some((chunk) => !decodes(strict, chunk))).toBe(true);

    const response = await fetch(`${server.url}/api/chat`, { method: "POST", body });
    const contents = await readLineStream(response, (line) => (JSON.parse(line) as { message: { content: string } }).message.content);
    expect(contents).toBe(reply);
  });
});

function decodes(decoder: TextDecoder, chunk: Uint8Array): boolean {
  try {
    decoder.decode(chunk);
    return true;
  } catch {
    return false;
  }
}
