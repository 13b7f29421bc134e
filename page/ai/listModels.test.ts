import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startLlmServer, type FakeLlmServer, type FakeModel } from "../../tests/fakes/llmServer.mjs";
import type { AiProvider } from "../foundations/settings";
import { listModels } from "./client";
import type { AiSettings } from "./providers";
import { AI_TEXT, jsonReaderMessage, serverSettings, transportMessage } from "./testSettings";

let server: FakeLlmServer;
beforeAll(async () => {
  server = await startLlmServer();
});
afterAll(() => server.close());
beforeEach(() => server.reset());

async function failureOf(settings: AiSettings): Promise<Error> {
  const outcome = await listModels(settings).then(
    (names) => new Error(`resolved with ${JSON.stringify(names)}`),
    (error: unknown) => error,
  );
  expect(outcome).toBeInstanceOf(Error);
  return outcome as Error;
}

const PROVIDERS: readonly AiProvider[] = ["ollama", "openAICompatible", "custom"];

describe("listModels asks the server", () => {
  it.each<[AiProvider, string, string | undefined]>([
    ["ollama", "/api/tags", "Bearer ollama-key"],
    ["openAICompatible", "/lm/v1/models", "Bearer lm-key"],
    ["custom", "/custom/v1/models", undefined],
  ])("%s: GET %s, with the JSON content type and %s", async (provider, path, authorization) => {
    const keys = { ollamaApiKey: " ollama-key ", openAIApiKey: "lm-key\n", customApiKey: "  " };
    await listModels(serverSettings(server, { provider, ...keys }));
    expect(server.requests).toHaveLength(1);
    const [request] = server.requests;
    expect(request).toMatchObject({ method: "GET", path, body: "" });
    expect(request?.headers["content-type"]).toBe("application/json");
    expect(request?.headers["authorization"]).toBe(authorization);

    // Nothing beyond what fetch sends on its own and the two headers above.
    await fetch(`${server.url}${path}`);
    const own = Object.keys(server.requests[1]?.headers ?? {});
    const expected = new Set([...own, "content-type", ...(authorization ? ["authorization"] : [])]);
    expect(new Set(Object.keys(request?.headers ?? {}))).toEqual(expected);
  });

  it.each([
    ["ollama", "ollamaEndpoint", ` ${"URL"}//  `, "/api/tags"],
    ["openAICompatible", "openAICompatibleEndpoint", "\tURL/v1///", "/v1/models"],
    ["custom", "customEndpoint", "URL/proxy/v1/ ", "/proxy/v1/models"],
  ] as const)("%s with the endpoint %j asks %s", async (provider, field, typed, path) => {
    await listModels(serverSettings(server, { provider, [field]: typed.replace("URL", server.url) }));
    expect(server.requests.map((request) => request.path)).toEqual([path]);
  });

  it("does not care about model, temperature or stream", async () => {
    const names = await listModels(serverSettings(server, { model: " ", temperature: Number.NaN, stream: false }));
    expect(names).toEqual(["llama3.2:latest", "qwen2.5-coder:7b"]);
  });
});

describe("listModels reads the names", () => {
  it.each<[AiProvider, FakeModel[], string[]]>([
    ["ollama", ["qwen2.5-coder:7b", "llama3.2:latest", "codellama:13b"], ["qwen2.5-coder:7b", "llama3.2:latest", "codellama:13b"]],
    ["custom", ["zephyr", "alpha", "zephyr"], ["zephyr", "alpha", "zephyr"]],
    [
      "ollama",
      ["b", { model: "no-name:1b" }, { name: "" }, { name: 7 }, { name: null }, "a", { name: " " }],
      ["b", "a", " "],
    ],
    [
      "openAICompatible",
      ["b", { object: "model" }, { id: "" }, { id: 3 }, "a", { name: "not-an-id" }],
      ["b", "a"],
    ],
    ["ollama", [], []],
    ["openAICompatible", [], []],
  ])("%s: from %j gives %j, in the server's order", async (provider, models, names) => {
    server.setScenario({ models });
    expect(await listModels(serverSettings(server, { provider }))).toEqual(names);
  });

  it.each<[AiProvider, string]>([
    ["ollama", "{}"],
    ["ollama", '{"models":null}'],
    ["ollama", '{"models":{"name":"x"}}'],
    ["ollama", "null"],
    ["custom", '{"object":"list"}'],
    ["custom", '{"data":"gpt"}'],
    ["openAICompatible", "[]"],
  ])("%s: counts a missing list in %s as empty", async (provider, body) => {
    server.setScenario({ body });
    expect(await listModels(serverSettings(server, { provider }))).toEqual([]);
  });

  it("with the built-in engine gives none, without any request", async () => {
    const fetchSpy = vi.spyOn(globalThis, "fetch");
    expect(await listModels(serverSettings(server, { provider: "localEngine" }))).toEqual([]);
    expect(fetchSpy).not.toHaveBeenCalled();
    expect(server.requests).toEqual([]);
  });
});

describe("listModels fails", () => {
  it.each<[AiProvider, Partial<AiSettings>]>([
    ["ollama", { ollamaEndpoint: "" }],
    ["openAICompatible", { openAICompatibleEndpoint: " \t " }],
    ["custom", { customEndpoint: "\n" }],
  ])("without an endpoint for %s, before any request", async (provider, overrides) => {
    const fetchSpy = vi.spyOn(globalThis, "fetch");
    expect((await failureOf(serverSettings(server, { provider, ...overrides }))).message).toBe(AI_TEXT.configureEndpointFirst);
    expect(fetchSpy).not.toHaveBeenCalled();
  });

  it.each([
    [{ status: 404 }, "404 Not Found"],
    [{ status: 401, body: '{"error":{"message":"Invalid API key"}}' }, '{"error":{"message":"Invalid API key"}}'],
    [{ status: 500, statusText: "Model Store Offline" }, "500 Model Store Offline"],
  ])("on the answer %j with %j", async (scenario, message) => {
    for (const provider of PROVIDERS) {
      server.setScenario(scenario);
      expect((await failureOf(serverSettings(server, { provider }))).message, provider).toBe(message);
    }
  });

  it.each(["<!doctype html><title>Welcome to nginx</title>", "", '{"models":['])(
    "with the JSON reader's message on the body %j",
    async (body) => {
      for (const provider of PROVIDERS) {
        server.setScenario({ body });
        expect((await failureOf(serverSettings(server, { provider }))).message, provider).toBe(jsonReaderMessage(body));
      }
    },
  );

  it("with the network layer's own message when nothing listens", async () => {
    const gone = await startLlmServer();
    await gone.close();
    const expected = await transportMessage(`${gone.url}/api/tags`);
    expect(expected).not.toBe("");
    for (const provider of PROVIDERS) {
      const endpoints = { ollamaEndpoint: gone.url, openAICompatibleEndpoint: gone.url, customEndpoint: gone.url };
      expect((await failureOf(serverSettings(server, { provider, ...endpoints }))).message, provider).toBe(expected);
    }
  });

  it("with the network layer's own message when the connection drops during the list", async () => {
    server.setScenario({ models: ["a", "b", "c"], cutAt: [20], dropAfterChunks: 1 });
    const failure = await failureOf(serverSettings(server));
    server.setScenario({ models: ["a", "b", "c"], cutAt: [20], dropAfterChunks: 1 });
    const expected = await transportMessage(`${server.url}/api/tags`);
    expect(expected).not.toBe("");
    expect(failure.message).toBe(expected);
  });
});
