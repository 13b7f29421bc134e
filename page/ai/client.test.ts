import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startLlmServer, type FakeLlmServer, type LlmScenario } from "../../tests/fakes/llmServer.mjs";
import type { AiProvider } from "../foundations/settings";
import { sendChat, type ChatMessage } from "./client";
import { MESSAGES, serverSettings } from "./testSettings";

let server: FakeLlmServer;
beforeAll(async () => {
  server = await startLlmServer();
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const ollama = { provider: "ollama" } as const;
const lmStudio = { provider: "openAICompatible" } as const;
const custom = { provider: "custom" } as const;

function lastRequest() {
  const request = server.requests.at(-1);
  if (request === undefined) throw new Error("the server received no request");
  return request;
}

describe("sendChat sends one request", () => {
  // The caller's messages in another field order and with a field too many: only role and content go out, in that order.
  const messages = [
    { content: "You draw diagrams.", role: "system", id: 1 },
    { content: "Draw A → B.", role: "user" },
  ] as unknown as ChatMessage[];
  const wireMessages = '[{"role":"system","content":"You draw diagrams."},{"role":"user","content":"Draw A → B."}]';

  it.each([
    [ollama, true, "/api/chat", `{"model":"m:7b","messages":${wireMessages},"stream":true,"options":{"temperature":0.7}}`],
    [ollama, false, "/api/chat", `{"model":"m:7b","messages":${wireMessages},"stream":false,"options":{"temperature":0.7}}`],
    [lmStudio, true, "/lm/v1/chat/completions", `{"model":"m:7b","messages":${wireMessages},"temperature":0.7,"stream":true}`],
    [lmStudio, false, "/lm/v1/chat/completions", `{"model":"m:7b","messages":${wireMessages},"temperature":0.7,"stream":false}`],
    [custom, true, "/custom/v1/chat/completions", `{"model":"m:7b","messages":${wireMessages},"temperature":0.7,"stream":true}`],
    [custom, false, "/custom/v1/chat/completions", `{"model":"m:7b","messages":${wireMessages},"temperature":0.7,"stream":false}`],
  ])("for %j with stream %s: POST %s with the body %s", async (provider, stream, path, body) => {
    await sendChat(serverSettings(server, { ...provider, stream, model: "m:7b", temperature: 0.7 }), messages);
    expect(server.requests).toHaveLength(1);
    expect(lastRequest()).toMatchObject({ method: "POST", path, body });
    expect(lastRequest().headers["content-type"]).toBe("application/json");
  });

  it.each([0, 1, 2])("sends the temperature %s as a JSON number", async (temperature) => {
    await sendChat(serverSettings(server, { ...lmStudio, temperature }), MESSAGES);
    expect(lastRequest().body).toContain(`"temperature":${temperature},`);
  });

  it.each([ollama, lmStudio])("sends a model with surrounding blanks as stored (%j)", async (provider) => {
    await sendChat(serverSettings(server, { ...provider, model: " llama3.2 \t" }), MESSAGES);
    expect(lastRequest().body).toMatch(/^\{"model":" llama3\.2 \\t","messages":/);
  });
});

describe("sendChat addresses the provider's own endpoint", () => {
  it.each<[AiProvider, string, string]>([
    ["ollama", "/api/chat", "Bearer ollama-key"],
    ["openAICompatible", "/lm/v1/chat/completions", "Bearer lm-key"],
    ["custom", "/custom/v1/chat/completions", "Bearer custom-key"],
  ])("%s: %s with %s", async (provider, path, authorization) => {
    const keys = { ollamaApiKey: "ollama-key", openAIApiKey: "lm-key", customApiKey: "custom-key" };
    await sendChat(serverSettings(server, { provider, ...keys }), MESSAGES);
    expect(lastRequest().path).toBe(path);
    expect(lastRequest().headers["authorization"]).toBe(authorization);
  });

  it.each([
    ["several trailing slashes", "ollama", "ollamaEndpoint", "///", "/api/chat"],
    ["blanks around it", "ollama", "ollamaEndpoint", "/ \t", "/api/chat"],
    ["an extra path, kept as typed", "ollama", "ollamaEndpoint", "/proxy//ollama/", "/proxy//ollama/api/chat"],
    ["several slashes after the version", "openAICompatible", "openAICompatibleEndpoint", "/v1///", "/v1/chat/completions"],
    ["blanks around it", "custom", "customEndpoint", "/custom/v1  ", "/custom/v1/chat/completions"],
  ] as const)("typed with %s (%s)", async (_case, provider, field, typed, path) => {
    await sendChat(serverSettings(server, { provider, [field]: ` \n${server.url}${typed}` }), MESSAGES);
    expect(lastRequest().path).toBe(path);
  });
});

describe("sendChat sets only its own headers", () => {
  /** The header names that fetch sends on its own for the same request. */
  async function namesFetchSends(path: string, body: string): Promise<string[]> {
    await fetch(`${server.url}${path}`, { method: "POST", body });
    return Object.keys(lastRequest().headers);
  }

  it.each([
    ["an empty key", ollama, "", undefined],
    ["a key of blanks", ollama, "  \t ", undefined],
    ["a key with blanks around it", ollama, "  sk-local \n", "Bearer sk-local"],
    ["an empty key", lmStudio, "", undefined],
    ["a key of blanks", lmStudio, "   ", undefined],
    ["a key with blanks around it", lmStudio, "\tsk-lm ", "Bearer sk-lm"],
  ])("with %s (%j)", async (_case, provider, key, authorization) => {
    await sendChat(serverSettings(server, { ...provider, ollamaApiKey: key, openAIApiKey: key }), MESSAGES);
    const sent = lastRequest();
    const own = await namesFetchSends(sent.path, sent.body);
    const expected = new Set([...own, "content-type", ...(authorization === undefined ? [] : ["authorization"])]);
    expect(new Set(Object.keys(sent.headers))).toEqual(expected);
    expect(sent.headers["content-type"]).toBe("application/json");
    expect(sent.headers["authorization"]).toBe(authorization);
  });
});

describe("sendChat reads the reply", () => {
  const reply = "flowchart LR\n  A[Zürich] --> B[東京 🚀]\n";

  it.each([
    [ollama, true],
    [ollama, false],
    [lmStudio, true],
    [lmStudio, false],
    [custom, true],
    [custom, false],
  ])("of %j with stream %s, whole", async (provider, stream) => {
    server.setScenario({ reply });
    expect(await sendChat(serverSettings(server, { ...provider, stream }), MESSAGES)).toBe(reply);
  });

  it.each<[string, LlmScenario]>([
    ["characters of several bytes split between network chunks", { reply, splitCharacters: true }],
    ["chunks of 13 bytes, whatever the lines", { reply, chunkBytes: 13, chunkDelayMs: 1 }],
    ["lines ending in a carriage return and a line feed", { reply, lineEnding: "\r\n" }],
    ["the whole body in one chunk", { reply, cutAt: [] }],
    ["a piece of reply per character", { reply, pieces: [...reply], chunkDelayMs: 1 }],
  ])("streamed with %s", async (_case, scenario) => {
    server.setScenario(scenario);
    for (const provider of [ollama, lmStudio]) {
      expect(await sendChat(serverSettings(server, provider), MESSAGES), provider.provider).toBe(reply);
    }
  });

  it("takes only the delta contents of an event stream with comments, event names, keep-alives and [DONE]", async () => {
    server.setScenario({ pieces: ["graph ", "TD", "\n"] });
    expect(await sendChat(serverSettings(server, lmStudio), MESSAGES)).toBe("graph TD\n");
    // The stream really carried all of them.
    server.setScenario({ pieces: ["graph ", "TD", "\n"] });
    const raw = await (await fetch(`${server.url}/v1/chat/completions`, { method: "POST", body: '{"stream":true}' })).text();
    expect(raw).toMatch(/^: .*\n\n/);
    expect(raw).toContain("\nevent: completion\n");
    expect(raw).toContain("\n: keep-alive\n");
    expect(raw).toMatch(/\ndata: \[DONE\]\n\n$/);
  });

  it("reads event lines in any of the forms servers send them", async () => {
    const event = (content: string) => JSON.stringify({ choices: [{ index: 0, delta: { content } }] });
    const body = [
      ": comment",
      "event: message",
      `data:${event("a")}`,
      "",
      `   data:   ${event("b")}   `,
      'data: {"choices":[{"delta":{"role":"assistant"}}]}',
      'data: {"choices":[]}',
      "data: not json",
      `data: ${JSON.stringify({ choices: [{ delta: { content: 7 } }] })}`,
      "id: 7",
      "retry: 1000",
      `data: ${event("c")}`,
      "data: [DONE]",
      "",
    ].join("\n");
    server.setScenario({ body, contentType: "text/event-stream" });
    expect(await sendChat(serverSettings(server, custom), MESSAGES)).toBe("abc");
  });

  it("skips Ollama lines without message content", async () => {
    const body = [
      '{"message":{"role":"assistant","content":"x"},"done":false}',
      "",
      "not json",
      '{"error":"a passing hiccup"}',
      '{"message":{"role":"assistant","content":5},"done":false}',
      '{"message":"y","done":false}',
      '{"message":{"role":"assistant","content":"y"},"done":true}',
      "",
    ].join("\n");
    server.setScenario({ body });
    expect(await sendChat(serverSettings(server, ollama), MESSAGES)).toBe("xy");
  });

  it.each([
    [ollama, '{"message":{"content":"A"}}\n{"message":{"content":"B"}}'],
    [lmStudio, 'data: {"choices":[{"delta":{"content":"A"}}]}\n\ndata: {"choices":[{"delta":{"content":"B"}}]}'],
  ])("counts a last line without a line feed (%j)", async (provider, body) => {
    server.setScenario({ body });
    expect(await sendChat(serverSettings(server, provider), MESSAGES)).toBe("AB");
  });

  it("lets calls overlap without mixing their replies", async () => {
    server.setScenario({ reply, chunkBytes: 29, chunkDelayMs: 1 });
    const replies = await Promise.all([ollama, lmStudio, custom, ollama].map((provider) => sendChat(serverSettings(server, provider), MESSAGES)));
    expect(replies).toEqual([reply, reply, reply, reply]);
    expect(server.requests).toHaveLength(4);
  });
});
