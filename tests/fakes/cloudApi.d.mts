// Types of the fake cloud API in cloudApi.mjs, for TypeScript tests.

export declare const DEFAULT_TOKEN: string;
export declare const DEFAULT_PUBLISHABLE_KEY: string;
/** The backend's database function that gets or creates the default project. */
export declare const DEFAULT_PROJECT_PATH: "/rest/v1/rpc/api_get_or_create_ungrouped_project";
/** The title the backend gives a default project that it creates. */
export declare const UNGROUPED_TITLE: string;

export type CloudApiRoute =
  | "listProjects" // GET    /v1/me/projects?limit=N
  | "createProject" // POST   /v1/me/projects
  | "listDiagrams" // GET    /v1/me/projects/{id}/diagrams
  | "createDiagram" // POST   /v1/me/projects/{id}/diagrams
  | "getDiagram" // GET    /v1/me/diagrams/{id}
  | "updateDiagram" // PATCH  /v1/me/diagrams/{id}
  | "deleteDiagram" // DELETE /v1/me/diagrams/{id}
  | "defaultProject"; // POST /rest/v1/rpc/api_get_or_create_ungrouped_project

export declare const ROUTES: readonly CloudApiRoute[];

/** One request as the server received it. */
export interface RecordedCloudRequest {
  readonly method: string;
  /** Path and query, as sent. */
  readonly path: string;
  /** The route it matched, or null for an unknown path (answered 404). */
  readonly route: CloudApiRoute | null;
  /** Header names in lower case. */
  readonly headers: Readonly<Record<string, string | string[] | undefined>>;
  /** Names and values alternating, as sent. */
  readonly rawHeaders: readonly string[];
  /** The body text exactly as sent ("" for none). */
  readonly body: string;
  /** When it arrived, in milliseconds of `performance.now()`. */
  readonly at: number;
}

/** An answer sent exactly as given, without touching the store. */
export interface InjectedAnswer {
  readonly status: number;
  /** An object goes out as JSON; a text as plain text. */
  readonly body?: unknown;
  readonly headers?: Readonly<Record<string, string>>;
}

/**
 * One entry of a failure sequence: a status outside 2xx (answered with a problem body whose `code` is
 * "HTTP_<status>"), a 2xx status (the request goes through normally), "drop" (the connection is cut
 * before anything is done), "lost" (the request is carried out, then the connection is cut), or an
 * answer sent as it is.
 */
export type FailureEntry = number | "drop" | "lost" | InjectedAnswer;

export interface FakeProject {
  readonly id: string;
  readonly title: string;
  readonly isUngrouped: boolean;
  readonly createdAt: string;
}

export interface FakeDiagram {
  readonly id: string;
  readonly projectId: string;
  readonly title: string;
  readonly language: string;
  readonly sourceCode: string;
  /** 1 when created, one more with each update. */
  readonly version: number;
  readonly updatedAt: string;
}

export interface CloudApiOptions {
  /** Default: a free port chosen by the system. */
  readonly port?: number;
  /** The only bearer token accepted; null accepts any. Default `DEFAULT_TOKEN`. */
  readonly token?: string | null;
  /** The `apikey` the backend call must carry. Default `DEFAULT_PUBLISHABLE_KEY`. */
  readonly publishableKey?: string;
  /** The user's projects at the start (and after `reset`); identifiers "prj_<n>" when left out. */
  readonly projects?: readonly { readonly id?: string; readonly title: string; readonly isUngrouped?: boolean }[];
}

export interface FakeCloudApi {
  /** "http://127.0.0.1:<port>", also the backend's address. */
  readonly url: string;
  readonly port: number;
  /** `url` + "/v1", the API base. */
  readonly apiBaseUrl: string;
  /** Same as `url`. */
  readonly authBackendUrl: string;
  readonly publishableKey: string;
  /** The token accepted now. */
  readonly token: string | null;
  /** Every request received, in order, browsers' preflight requests excepted. */
  readonly requests: RecordedCloudRequest[];
  /** The preflight (OPTIONS) requests of browsers, in order. */
  readonly preflights: { readonly path: string; readonly headers: RecordedCloudRequest["headers"] }[];
  routeRequests(route: CloudApiRoute): RecordedCloudRequest[];
  /** Copies of the stored projects, in the order of creation. */
  projects(): FakeProject[];
  /** Copies of the stored diagrams, in the order of creation. */
  diagrams(): FakeDiagram[];
  addProject(project: { readonly id?: string; readonly title: string; readonly isUngrouped?: boolean }): FakeProject;
  /** Forgets a diagram, as if deleted elsewhere; true when it existed. */
  removeDiagram(id: string): boolean;
  /** Accepts only `token` from now on (null: any). */
  setToken(token: string | null): void;
  /** The next requests of `route` are answered by `entries`, one each, in order, after those queued before. */
  failNext(route: CloudApiRoute, entries: readonly FailureEntry[]): void;
  /** Requests of `route` arriving from now on wait (recorded already) until `release`. */
  hold(route: CloudApiRoute): { release(): void };
  /** Forgets requests, failures, holds and idempotency keys; back to the first token and projects. */
  reset(): void;
  close(): Promise<void>;
}

export function startCloudApi(options?: CloudApiOptions): Promise<FakeCloudApi>;
