// A language-model server for tests: a real HTTP server on 127.0.0.1 that speaks the Ollama API
// (GET <base>/api/tags, POST <base>/api/chat) and the OpenAI-compatible API (GET <base>/models,
// POST <base>/chat/completions), for any base path, over the wire, streamed or not. It records every
// request it receives, raw body included, and answers as the current scenario says: which models, which
// reply, how the body is cut into network chunks, error statuses, a connection dropped mid-body, a body
// that is not JSON. It allows cross-origin requests (answering browsers' preflights, which it keeps apart
// from the requests it records), as the page's requests from the web view are.
//
// Unit and end-to-end tests start it in-process with `startLlmServer`; `node tests/fakes/llmServer.mjs
// [port]` runs it on its own and prints its address.
import { createServer } from "node:http";
import { closeServer, listenOnLoopback, readRequestBody, runWhenStartedDirectly } from "./httpFake.mjs";

const DEFAULT_SCENARIO = Object.freeze({
  models: ["llama3.2:latest", "qwen2.5-coder:7b"],
  reply: "flowchart TD\n  A[Start] --> B[Done]",
  chunkDelayMs: 5,
  finalNewline: true,
  lineEnding: "\n",
  cors: true,
});

const OLLAMA_TAGS = "/api/tags";
const OLLAMA_CHAT = "/api/chat";
const OPENAI_MODELS = "/models";
const OPENAI_CHAT = "/chat/completions";
const CREATED_AT = "2026-01-01T00:00:00.000Z";
const CREATED = 1767225600;

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** The reply split into the pieces that stream events carry: words with their following blanks. */
function defaultPieces(reply) {
  return reply.match(/\s+|\S+\s*/g) ?? [];
}

function ollamaModel(name) {
  return {
    name,
    model: name,
    modified_at: CREATED_AT,
    size: 2019393189,
    digest: "a80c4f17acd55265feec403c7aef86be0c25983ab279d83f3bcd3abbcb5b8b72",
    details: { format: "gguf", family: "llama", parameter_size: "3.2B", quantization_level: "Q4_K_M" },
  };
}

function openAIModel(id) {
  return { id, object: "model", created: CREATED, owned_by: "organization_owner" };
}

/** Model entries given as names become full entries of the protocol; objects are sent as they are. */
function modelEntries(models, makeEntry) {
  return models.map((model) => (typeof model === "string" ? makeEntry(model) : model));
}

function ollamaChatObject(model, content, done) {
  const object = { model, created_at: CREATED_AT, message: { role: "assistant", content }, done };
  return done
    ? { ...object, done_reason: "stop", total_duration: 5191566416, eval_count: 42, eval_duration: 4799921000 }
    : object;
}

function openAICompletion(model, content) {
  return {
    id: "chatcmpl-fake",
    object: "chat.completion",
    created: CREATED,
    model,
    choices: [{ index: 0, message: { role: "assistant", content }, finish_reason: "stop" }],
    usage: { prompt_tokens: 12, completion_tokens: 9, total_tokens: 21 },
  };
}

function openAIChunk(model, delta, finishReason = null) {
  return {
    id: "chatcmpl-fake",
    object: "chat.completion.chunk",
    created: CREATED,
    model,
    choices: [{ index: 0, delta, finish_reason: finishReason }],
  };
}

/** Newline-delimited JSON: one line per piece, then the closing line with the done flag. */
function ollamaStreamUnits(model, pieces, eol) {
  return [
    ...pieces.map((piece) => JSON.stringify(ollamaChatObject(model, piece, false)) + eol),
    JSON.stringify(ollamaChatObject(model, "", true)) + eol,
  ];
}

/**
 * Server-sent events as servers really send them: a comment first, a role-only delta, each piece under an
 * event-name line, a keep-alive comment, the finishing delta, then "data: [DONE]"; blank lines between.
 */
function openAIStreamUnits(model, pieces, eol) {
  const event = (...lines) => lines.map((line) => line + eol).join("") + eol;
  const data = (object) => `data: ${JSON.stringify(object)}`;
  return [
    event(": fake server stream"),
    event(data(openAIChunk(model, { role: "assistant", content: "" }))),
    ...pieces.flatMap((piece, index) => [
      event("event: completion", data(openAIChunk(model, { content: piece }))),
      ...(index === 0 ? [event(": keep-alive")] : []),
    ]),
    event(data(openAIChunk(model, {}, "stop"))),
    event("data: [DONE]"),
  ];
}

/** A body text cut after every line feed, so that each line goes out as a chunk of its own. */
function lineUnits(text) {
  return text.match(/[^\n]*\n|[^\n]+$/g) ?? [];
}

/** Without the line ending of the last line, when the scenario wants the last line unterminated. */
function withoutFinalNewline(units, eol) {
  const last = units.at(-1);
  if (last === undefined) return units;
  let trimmed = last;
  while (trimmed.endsWith(eol)) trimmed = trimmed.slice(0, -eol.length);
  return [...units.slice(0, -1), trimmed];
}

/** Every offset inside a character of several bytes: before each continuation byte of UTF-8. */
function insideCharacters(bytes) {
  const offsets = [];
  for (const [index, byte] of bytes.entries()) if ((byte & 0xc0) === 0x80) offsets.push(index);
  return offsets;
}

/** The bytes of the body in the network chunks the scenario asks for. */
function networkChunks(units, scenario) {
  const buffers = units.map((unit) => Buffer.from(unit, "utf8"));
  const whole = Buffer.concat(buffers);
  const cutAt = scenario.splitCharacters ? insideCharacters(whole) : scenario.cutAt;
  if (Array.isArray(cutAt)) {
    const cuts = [0, ...cutAt.filter((at) => at > 0 && at < whole.length), whole.length];
    return cuts.slice(1).map((end, index) => whole.subarray(cuts[index], end));
  }
  if (typeof scenario.chunkBytes === "number" && scenario.chunkBytes > 0) {
    const chunks = [];
    for (let start = 0; start < whole.length; start += scenario.chunkBytes) {
      chunks.push(whole.subarray(start, start + scenario.chunkBytes));
    }
    return chunks;
  }
  return buffers.filter((buffer) => buffer.length > 0);
}

/** Writes each chunk separately with a pause between, or drops the connection after `dropAfterChunks`. */
async function sendBody(response, status, statusText, contentType, units, scenario) {
  response.socket?.setNoDelay(true);
  const headers = { "Content-Type": contentType, "Cache-Control": "no-cache", ...corsHeaders(scenario) };
  if (statusText === undefined) response.writeHead(status, headers);
  else response.writeHead(status, statusText, headers);
  response.flushHeaders();
  const chunks = networkChunks(units, scenario);
  for (const [index, chunk] of chunks.entries()) {
    if (scenario.dropAfterChunks === index) break;
    if (response.destroyed) return;
    response.write(chunk);
    await delay(scenario.chunkDelayMs);
  }
  if (typeof scenario.dropAfterChunks === "number") {
    // The body's closing chunk never comes: the client sees a connection cut short.
    response.socket?.destroy();
    return;
  }
  response.end();
}

function isSuccess(status) {
  return status >= 200 && status < 300;
}

/** The answer to a chat or model-list request under the scenario: [content type, body units]. */
function answerBody(route, request, scenario) {
  const eol = scenario.lineEnding;
  const requested = parseJson(request.body);
  const model = typeof requested?.model === "string" ? requested.model : "fake-model";
  const pieces = scenario.pieces ?? defaultPieces(scenario.reply);
  switch (route) {
    case OLLAMA_TAGS:
      return ["application/json; charset=utf-8", [JSON.stringify({ models: modelEntries(scenario.models, ollamaModel) })]];
    case OPENAI_MODELS:
      return ["application/json", [JSON.stringify({ object: "list", data: modelEntries(scenario.models, openAIModel) })]];
    case OLLAMA_CHAT:
      // Ollama streams unless asked not to.
      return requested?.stream === false
        ? ["application/json; charset=utf-8", [JSON.stringify(ollamaChatObject(model, scenario.reply, true))]]
        : ["application/x-ndjson", ollamaStreamUnits(model, pieces, eol)];
    case OPENAI_CHAT:
      // OpenAI-compatible servers stream only when asked to.
      return requested?.stream === true
        ? ["text/event-stream", openAIStreamUnits(model, pieces, eol)]
        : ["application/json", [JSON.stringify(openAICompletion(model, scenario.reply))]];
    default:
      return ["text/plain", []];
  }
}

function parseJson(text) {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** Which of the four routes a request is for, or why it is refused. */
function routeOf(method, path) {
  const expected = (route, wanted) => (method === wanted ? route : "method not allowed");
  if (path.endsWith(OLLAMA_TAGS)) return expected(OLLAMA_TAGS, "GET");
  if (path.endsWith(OLLAMA_CHAT)) return expected(OLLAMA_CHAT, "POST");
  if (path.endsWith(OPENAI_CHAT)) return expected(OPENAI_CHAT, "POST");
  if (path.endsWith(OPENAI_MODELS)) return expected(OPENAI_MODELS, "GET");
  return "not found";
}

async function answer(request, response, scenario) {
  const path = new URL(request.path, "http://fake.invalid").pathname;
  const route = routeOf(request.method, path);
  // Refusals go out whole, whatever the scenario says about bodies.
  const plain = { ...DEFAULT_SCENARIO, cors: scenario.cors };
  if (route === "not found") return sendBody(response, 404, undefined, "text/plain", ["404 page not found"], plain);
  if (route === "method not allowed") {
    return sendBody(response, 405, undefined, "text/plain", ["405 method not allowed"], plain);
  }
  const status = scenario.status ?? 200;
  if (status === 204 || status === 304) {
    response.writeHead(status, scenario.statusText ?? undefined, corsHeaders(scenario));
    response.end();
    return;
  }
  let [contentType, units] = answerBody(route, request, scenario);
  if (!isSuccess(status)) [contentType, units] = ["text/plain; charset=utf-8", []];
  if (typeof scenario.body === "string") units = lineUnits(scenario.body);
  if (!scenario.finalNewline) units = withoutFinalNewline(units, scenario.lineEnding);
  return sendBody(response, status, scenario.statusText, scenario.contentType ?? contentType, units, scenario);
}

/** The page runs under an origin of its own, so its requests are cross-origin: allowed unless `cors` is false. */
function corsHeaders(scenario) {
  return scenario.cors ? { "Access-Control-Allow-Origin": "*" } : {};
}

/** The answer to a browser's preflight request. */
function answerPreflight(incoming, response, scenario) {
  if (!scenario.cors) {
    response.writeHead(405);
    response.end();
    return;
  }
  response.writeHead(204, {
    ...corsHeaders(scenario),
    "Access-Control-Allow-Methods": "GET, POST, OPTIONS",
    "Access-Control-Allow-Headers": incoming.headers["access-control-request-headers"] ?? "Content-Type, Authorization",
    "Access-Control-Max-Age": "600",
  });
  response.end();
}

/**
 * Starts the server on 127.0.0.1 at `port` (default: a free port chosen by the system). `options` is the
 * first scenario.
 */
export async function startLlmServer(options = {}) {
  const { port: wantedPort = 0, ...first } = options;
  let scenario = { ...DEFAULT_SCENARIO, ...first };
  const requests = [];
  const preflights = [];
  const server = createServer(async (incoming, response) => {
    const current = scenario;
    if (incoming.method === "OPTIONS") {
      preflights.push({ path: incoming.url ?? "", headers: { ...incoming.headers } });
      incoming.resume();
      answerPreflight(incoming, response, current);
      return;
    }
    try {
      const request = {
        method: incoming.method ?? "",
        path: incoming.url ?? "",
        headers: { ...incoming.headers },
        rawHeaders: [...incoming.rawHeaders],
        body: await readRequestBody(incoming),
      };
      requests.push(request);
      await answer(request, response, current);
    } catch {
      response.destroy();
    }
  });
  const port = await listenOnLoopback(server, wantedPort);
  const url = `http://127.0.0.1:${port}`;
  return {
    url,
    port,
    /** The OpenAI-compatible endpoint under the usual "/v1" base. */
    openAIUrl: `${url}/v1`,
    requests,
    preflights,
    setScenario(next = {}) {
      scenario = { ...DEFAULT_SCENARIO, ...next };
    },
    reset() {
      requests.splice(0);
      preflights.splice(0);
      scenario = { ...DEFAULT_SCENARIO, ...first };
    },
    close() {
      return closeServer(server);
    },
  };
}

await runWhenStartedDirectly(import.meta.url, startLlmServer, (server) => [
  `Fake language-model server listening on ${server.url}`,
  `  Ollama endpoint:            ${server.url}`,
  `  OpenAI-compatible endpoint: ${server.openAIUrl}`,
]);
