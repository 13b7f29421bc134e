import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startLlmServer, type FakeLlmServer, type LlmScenario } from "../../tests/fakes/llmServer.mjs";
import { applyUiLanguage, CATALOGUES } from "../i18n";
import { sendChat } from "./client";
import type { AiSettings } from "./providers";
import { AI_TEXT, jsonReaderMessage, MESSAGES, serverSettings, transportMessage } from "./testSettings";

let server: FakeLlmServer;
beforeAll(async () => {
  server = await startLlmServer();
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const ollama = { provider: "ollama" } as const;
const lmStudio = { provider: "openAICompatible" } as const;
const custom = { provider: "custom" } as const;

/** Every chat request shape: both protocols, streamed and not. */
const CHATS = [
  ["Ollama streamed", { ...ollama, stream: true }],
  ["Ollama whole", { ...ollama, stream: false }],
  ["OpenAI-compatible streamed", { ...lmStudio, stream: true }],
  ["OpenAI-compatible whole", { ...custom, stream: false }],
] as const;

async function failureOf(settings: AiSettings): Promise<Error> {
  const outcome = await sendChat(settings, MESSAGES).then(
    (reply) => new Error(`resolved with ${JSON.stringify(reply)}`),
    (error: unknown) => error,
  );
  expect(outcome).toBeInstanceOf(Error);
  return outcome as Error;
}

describe("sendChat refuses before any request", () => {
  it.each<[string, Partial<AiSettings>, string]>([
    ["the built-in engine", { provider: "localEngine" }, AI_TEXT.builtInMacOnly],
    ["the built-in engine, even without a model", { provider: "localEngine", model: "" }, AI_TEXT.builtInMacOnly],
    ["an empty model", { model: "" }, AI_TEXT.selectModel],
    ["a model of blanks", { ...custom, model: " \t\n " }, AI_TEXT.selectModel],
    ["a model of blanks and no endpoint", { model: "  ", ollamaEndpoint: "" }, AI_TEXT.selectModel],
    ["an empty endpoint", { ollamaEndpoint: "" }, AI_TEXT.configureEndpoint],
    ["an endpoint of blanks", { ...lmStudio, openAICompatibleEndpoint: "  \t" }, AI_TEXT.configureEndpoint],
    ["an empty custom endpoint", { ...custom, customEndpoint: "" }, AI_TEXT.configureEndpoint],
  ])("with %s", async (_case, overrides, message) => {
    const fetchSpy = vi.spyOn(globalThis, "fetch");
    expect((await failureOf(serverSettings(server, overrides))).message).toBe(message);
    expect(fetchSpy).not.toHaveBeenCalled();
    expect(server.requests).toEqual([]);
  });

  describe("in the interface language", () => {
    afterEach(() => {
      applyUiLanguage("en");
    });

    it("says so in German when the interface is German", async () => {
      applyUiLanguage("de");
      const failure = await failureOf(serverSettings(server, { model: "" }));
      expect(failure.message).toBe(CATALOGUES["de"]?.["aiClient.selectModel"]);
      expect(failure.message).not.toBe(AI_TEXT.selectModel);
    });
  });
});

describe("sendChat fails on an answer outside 2xx, whatever its body", () => {
  const streamLike = 'data: {"choices":[{"delta":{"content":"not a reply"}}]}\n{"message":{"content":"not a reply"}}\n';

  it.each<[string, LlmScenario, string]>([
    ["404 without a body", { status: 404 }, "404 Not Found"],
    ["500 with a JSON error", { status: 500, body: '{"error":"model \\"x\\" not found"}' }, '{"error":"model \\"x\\" not found"}'],
    ["418 with the server's own status text", { status: 418, statusText: "Out Of Tea" }, "418 Out Of Tea"],
    ["503 with a body of blanks", { status: 503, body: " \n" }, "503 Service Unavailable"],
    ["400 with a body that looks like a reply", { status: 400, body: streamLike }, streamLike],
    ["401 with a plain-text body", { status: 401, body: "invalid API key" }, "invalid API key"],
    ["300 without a place to go, which fetch does not follow", { status: 300 }, "300 Multiple Choices"],
  ])("%s", async (_case, scenario, message) => {
    for (const [name, chat] of CHATS) {
      server.setScenario(scenario);
      expect((await failureOf(serverSettings(server, chat))).message, name).toBe(message);
    }
  });
});

describe("sendChat fails on an empty reply", () => {
  const emptyDelta = 'data: {"choices":[{"delta":{"content":""}}]}\n\ndata: [DONE]\n\n';

  it.each<[string, Partial<AiSettings>, LlmScenario]>([
    ["an Ollama stream with only an error object, at status 200", ollama, { body: '{"error":"model requires more system memory"}\n' }],
    ["an Ollama stream with only the closing line", ollama, { reply: "" }],
    ["an event stream with only the role, the finish and [DONE]", lmStudio, { reply: "" }],
    ["an event stream of empty deltas", custom, { body: emptyDelta }],
    ["a stream of nothing", ollama, { body: "" }],
    ["a whole Ollama reply with empty content", { ...ollama, stream: false }, { reply: "" }],
    ["a whole OpenAI-compatible reply with empty content", { ...lmStudio, stream: false }, { reply: "" }],
    ["a whole Ollama reply without a message", { ...ollama, stream: false }, { body: '{"done":true}' }],
    ["a whole OpenAI-compatible reply without choices", { ...custom, stream: false }, { body: '{"choices":[]}' }],
    ["a whole reply whose content is not a text", { ...custom, stream: false }, { body: '{"choices":[{"message":{"content":42}}]}' }],
    ["a whole reply of JSON null", { ...ollama, stream: false }, { body: "null" }],
    ["a whole reply with an empty body", { ...lmStudio, stream: false }, { body: "" }],
    ["a whole reply without a body", { ...lmStudio, stream: false }, { status: 204 }],
  ])("with %s", async (_case, overrides, scenario) => {
    server.setScenario(scenario);
    expect((await failureOf(serverSettings(server, overrides))).message).toBe(AI_TEXT.emptyResponse);
  });
});

describe("sendChat fails without a response stream", () => {
  it.each([ollama, lmStudio])("when a streamed answer has no body (%j)", async (provider) => {
    server.setScenario({ status: 204 });
    expect((await failureOf(serverSettings(server, provider))).message).toBe(AI_TEXT.noResponseStream);
  });
});

describe("sendChat fails with the network layer's own message", () => {
  it("when nothing listens at the endpoint", async () => {
    const gone = await startLlmServer();
    await gone.close();
    const expected = await transportMessage(`${gone.url}/api/chat`, { method: "POST" });
    expect(expected).not.toBe("");
    for (const [name, chat] of CHATS) {
      const endpoints = { ollamaEndpoint: gone.url, openAICompatibleEndpoint: gone.url, customEndpoint: gone.url };
      expect((await failureOf(serverSettings(server, { ...chat, ...endpoints }))).message, name).toBe(expected);
    }
  });

  it("when the endpoint is not an address", async () => {
    const endpoint = `127.0.0.1:${server.port}`;
    const expected = await transportMessage(`${endpoint}/api/chat`, { method: "POST" });
    expect(expected).not.toBe("");
    expect((await failureOf(serverSettings(server, { ollamaEndpoint: endpoint }))).message).toBe(expected);
  });

  it.each<[string, Partial<AiSettings>, LlmScenario]>([
    ["an Ollama stream, after two lines", ollama, { dropAfterChunks: 2 }],
    ["an Ollama stream, in the middle of a line", ollama, { chunkBytes: 40, chunkDelayMs: 1, dropAfterChunks: 3 }],
    ["an Ollama stream, after every line but before the body's end", ollama, { dropAfterChunks: 99 }],
    ["an event stream, after three events", lmStudio, { dropAfterChunks: 3 }],
    ["an event stream, in the middle of a character", custom, { splitCharacters: true, reply: "東京", dropAfterChunks: 2 }],
    ["a whole reply, halfway", { ...ollama, stream: false }, { cutAt: [30], dropAfterChunks: 1 }],
    ["a whole reply, halfway", { ...lmStudio, stream: false }, { cutAt: [30], dropAfterChunks: 1 }],
  ])("when the connection drops during %s", async (_case, overrides, scenario) => {
    const settings = serverSettings(server, overrides);
    server.setScenario(scenario);
    const failure = await failureOf(settings);

    // The same answer fetched directly fails the same way.
    const sent = server.requests.at(-1)!;
    server.setScenario(scenario);
    const expected = await transportMessage(`${server.url}${sent.path}`, { method: "POST", body: sent.body });
    expect(expected).not.toBe("");
    expect(failure.message).toBe(expected);
  });

  it("rather than with the part of the reply that arrived", async () => {
    server.setScenario({ reply: "graph TD\n  A --> B\n  B --> C\n", dropAfterChunks: 4 });
    const failure = await failureOf(serverSettings(server, lmStudio));
    expect(failure.message.trim()).not.toBe("");
    expect(failure.message).not.toContain("graph");
    expect(failure.message).not.toBe(AI_TEXT.emptyResponse);
  });
});

describe("sendChat fails with the JSON reader's message", () => {
  it.each([
    ["an HTML page", "<html><body>Bad gateway</body></html>"],
    ["a cut-off object", '{"message":{"content":"gra'],
    ["a stream sent to a request for a whole reply", '{"message":{"content":"a"}}\n{"message":{"content":"b"}}\n'],
  ])("when a whole reply is %s", async (_case, body) => {
    for (const provider of [ollama, custom]) {
      server.setScenario({ body });
      const failure = await failureOf(serverSettings(server, { ...provider, stream: false }));
      expect(failure.message, provider.provider).toBe(jsonReaderMessage(body));
      expect(failure).toBeInstanceOf(SyntaxError);
    }
  });
});
