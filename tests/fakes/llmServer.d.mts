// Types of the fake language-model server in llmServer.mjs, for TypeScript tests.

/** One request as the server received it. */
export interface RecordedLlmRequest {
  readonly method: string;
  /** Path and query, as sent. */
  readonly path: string;
  /** Header names in lower case. */
  readonly headers: Readonly<Record<string, string | string[] | undefined>>;
  /** Names and values alternating, as sent. */
  readonly rawHeaders: readonly string[];
  /** The body text exactly as sent ("" for none). */
  readonly body: string;
}

/** A model entry: a name (the server makes a full entry of it) or an entry sent as it is. */
export type FakeModel = string | Readonly<Record<string, unknown>>;

/** How the server answers; what a scenario leaves out takes the default. */
export interface LlmScenario {
  /** Served by /api/tags (as `models`) and <base>/models (as `data`). Default: two names. */
  readonly models?: readonly FakeModel[];
  /** The whole reply text. Default: a small flowchart. */
  readonly reply?: string;
  /** The pieces a streamed reply is sent in, one per line or event. Default: the reply's words. */
  readonly pieces?: readonly string[];
  /** Network chunks of this many bytes, whatever the lines. Default: one chunk per line or event. */
  readonly chunkBytes?: number;
  /** Network chunks cut at these byte offsets of the body. */
  readonly cutAt?: readonly number[];
  /** Every character of several bytes is cut between each of its bytes, so that it spans several chunks. */
  readonly splitCharacters?: boolean;
  /** The pause after each chunk. Default: 5 ms. */
  readonly chunkDelayMs?: number;
  /** The connection is destroyed after this many chunks, before the body is complete. */
  readonly dropAfterChunks?: number;
  /** Default 200; 204 and 304 answer without a body; outside 2xx the body is `body` or empty. */
  readonly status?: number;
  readonly statusText?: string;
  /** This text instead of the generated body (sent one line per chunk unless cut otherwise). */
  readonly body?: string;
  readonly contentType?: string;
  /** Default true; false leaves the last line without its line ending. */
  readonly finalNewline?: boolean;
  /** Default "\n". */
  readonly lineEnding?: "\n" | "\r\n";
  /** Default true: cross-origin requests allowed, preflights answered; false refuses preflights. */
  readonly cors?: boolean;
}

export interface LlmServerOptions extends LlmScenario {
  /** Default: a free port chosen by the system. */
  readonly port?: number;
}

export interface FakeLlmServer {
  /** "http://127.0.0.1:<port>", the Ollama endpoint. */
  readonly url: string;
  readonly port: number;
  /** `url` + "/v1", an OpenAI-compatible endpoint (any base path ending works). */
  readonly openAIUrl: string;
  /** Every request received, in order, browsers' preflight requests excepted. */
  readonly requests: RecordedLlmRequest[];
  /** The preflight (OPTIONS) requests of browsers, in order. */
  readonly preflights: { readonly path: string; readonly headers: RecordedLlmRequest["headers"] }[];
  /** Answers from now on as `scenario` says (defaults for the rest). */
  setScenario(scenario?: LlmScenario): void;
  /** Forgets the recorded requests and goes back to the first scenario. */
  reset(): void;
  close(): Promise<void>;
}

export function startLlmServer(options?: LlmServerOptions): Promise<FakeLlmServer>;
