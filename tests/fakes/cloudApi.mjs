// The cloud side of Rezevev Uvidu for tests: a real HTTP server on 127.0.0.1 that plays both the cloud
// API under "/v1" (projects and diagrams of one signed-in user) and the hosted backend's database
// function that creates the user's default project. It checks the bearer token (and, on the backend
// call, the publishable key), remembers idempotency keys so that a repeated create or update is answered
// with the first answer, and records every request it receives, raw body and headers included.
//
// Failures come on demand, per route: `failNext("updateDiagram", [503, 503, 200])` answers the next two
// updates with 503 and lets the third through; "drop" cuts the connection without an answer, "lost"
// carries the request out and then cuts the connection, and an object `{ status, body, headers }` is
// sent as it is. `hold(route)` keeps every request of a route waiting until it is released.
//
// Unit and end-to-end tests start it in-process with `startCloudApi`; `node tests/fakes/cloudApi.mjs
// [port]` runs it on its own and prints its addresses.
import { createServer } from "node:http";
import { closeServer, listenOnLoopback, readRequestBody, runWhenStartedDirectly } from "./httpFake.mjs";

export const DEFAULT_TOKEN = "fake-access-token";
export const DEFAULT_PUBLISHABLE_KEY = "sb_publishable_FakeCloudApiKeyForTests_0000000";
export const DEFAULT_PROJECT_PATH = "/rest/v1/rpc/api_get_or_create_ungrouped_project";
export const UNGROUPED_TITLE = "Ungrouped";

export const ROUTES = Object.freeze([
  "listProjects",
  "createProject",
  "listDiagrams",
  "createDiagram",
  "getDiagram",
  "updateDiagram",
  "deleteDiagram",
  "defaultProject",
]);

const API_BASE = "/v1";
const PROJECT_LIMIT_MAX = 100;
const CREATED_AT = "2026-01-01T00:00:00.000Z";

/** Which route a request is for, with the identifier in its path; null when none. */
function routeOf(method, pathname) {
  if (pathname === DEFAULT_PROJECT_PATH) return method === "POST" ? { route: "defaultProject" } : null;
  if (!pathname.startsWith(`${API_BASE}/`)) return null;
  const parts = pathname.slice(API_BASE.length + 1).split("/").map(decodeURIComponent);
  const [me, kind, id, sub, ...rest] = parts;
  if (me !== "me" || rest.length > 0) return null;
  if (kind === "projects" && id === undefined) {
    if (method === "GET") return { route: "listProjects" };
    if (method === "POST") return { route: "createProject" };
  }
  if (kind === "projects" && id !== undefined && sub === "diagrams") {
    if (method === "GET") return { route: "listDiagrams", id };
    if (method === "POST") return { route: "createDiagram", id };
  }
  if (kind === "diagrams" && id !== undefined && sub === undefined) {
    if (method === "GET") return { route: "getDiagram", id };
    if (method === "PATCH") return { route: "updateDiagram", id };
    if (method === "DELETE") return { route: "deleteDiagram", id };
  }
  return null;
}

function problem(status, title, detail, code) {
  return { status, body: { type: "about:blank", title, status, detail, code } };
}

const problems = {
  unauthorized: () => problem(401, "Unauthorized", "The access token is missing, invalid or expired.", "UNAUTHORIZED"),
  badKey: () => ({ status: 401, body: { message: "Invalid API key", hint: "Double check your publishable key." } }),
  notFound: () => problem(404, "Not Found", "No such route.", "NOT_FOUND"),
  badJson: () => problem(400, "Bad Request", "The body is not valid JSON.", "INVALID_JSON"),
  invalid: (detail) => problem(422, "Unprocessable Entity", detail, "VALIDATION_ERROR"),
  projectNotFound: () => problem(404, "Not Found", "Project not found.", "PROJECT_NOT_FOUND"),
  diagramNotFound: () => problem(404, "Not Found", "Diagram not found.", "DIAGRAM_NOT_FOUND"),
};

function parseJson(text) {
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch {
    return { ok: false };
  }
}

const isObject = (value) => typeof value === "object" && value !== null && !Array.isArray(value);
const nonBlankText = (value) => typeof value === "string" && value.trim() !== "";

/** The projects and diagrams of the one user, with counters for new identifiers. */
function createStore(initialProjects) {
  let projectCount = 0;
  let diagramCount = 0;
  const projects = [];
  const diagrams = new Map();
  const addProject = ({ id, title, isUngrouped = false }) => {
    projectCount += 1;
    const project = { id: id ?? `prj_${projectCount}`, title, isUngrouped, createdAt: CREATED_AT };
    projects.push(project);
    return project;
  };
  for (const project of initialProjects) addProject(project);
  return {
    projects,
    diagrams,
    addProject,
    addDiagram(projectId, fields) {
      diagramCount += 1;
      const diagram = { id: `dgm_${diagramCount}`, projectId, ...fields, version: 1, updatedAt: CREATED_AT };
      diagrams.set(diagram.id, diagram);
      return diagram;
    },
  };
}

/** The diagram fields of a create or update body, or a refusal. */
function diagramFields(body, partial) {
  if (!isObject(body)) return { refusal: problems.invalid("The body must be a JSON object.") };
  const fields = {};
  for (const name of ["title", "language", "sourceCode"]) {
    if (body[name] === undefined && partial) continue;
    if (typeof body[name] !== "string") return { refusal: problems.invalid(`"${name}" must be a string.`) };
    fields[name] = body[name];
  }
  return { fields };
}

/** Carries a request out against the store: { status, body }. */
function carryOut(store, match, url, body) {
  switch (match.route) {
    case "listProjects": {
      const asked = Number(url.searchParams.get("limit") ?? PROJECT_LIMIT_MAX);
      const limit = Number.isInteger(asked) && asked > 0 ? Math.min(asked, PROJECT_LIMIT_MAX) : PROJECT_LIMIT_MAX;
      return { status: 200, body: { data: store.projects.slice(0, limit), hasMore: store.projects.length > limit } };
    }
    case "createProject": {
      if (!isObject(body) || !nonBlankText(body.title)) return problems.invalid('"title" must not be blank.');
      return { status: 201, body: store.addProject({ title: body.title }) };
    }
    case "defaultProject": {
      const existing = store.projects.find((project) => project.isUngrouped);
      return { status: 200, body: existing ?? store.addProject({ title: UNGROUPED_TITLE, isUngrouped: true }) };
    }
    case "listDiagrams":
    case "createDiagram": {
      if (!store.projects.some((project) => project.id === match.id)) return problems.projectNotFound();
      if (match.route === "listDiagrams") {
        return { status: 200, body: { data: [...store.diagrams.values()].filter((d) => d.projectId === match.id) } };
      }
      const { fields, refusal } = diagramFields(body, false);
      return refusal ?? { status: 201, body: store.addDiagram(match.id, fields) };
    }
    default: {
      const diagram = store.diagrams.get(match.id);
      if (diagram === undefined) return problems.diagramNotFound();
      if (match.route === "getDiagram") return { status: 200, body: diagram };
      if (match.route === "deleteDiagram") {
        store.diagrams.delete(match.id);
        return { status: 204 };
      }
      const { fields, refusal } = diagramFields(body, true);
      if (refusal !== undefined) return refusal;
      const updated = { ...diagram, ...fields, version: diagram.version + 1 };
      store.diagrams.set(updated.id, updated);
      return { status: 200, body: updated };
    }
  }
}

const CORS_HEADERS = { "Access-Control-Allow-Origin": "*", "Access-Control-Expose-Headers": "Retry-After" };

function send(response, { status, body, headers = {} }) {
  const text = body === undefined ? "" : typeof body === "string" ? body : JSON.stringify(body);
  const contentType = typeof body === "string" ? "text/plain; charset=utf-8" : "application/json";
  response.writeHead(status, { ...CORS_HEADERS, ...(text === "" ? {} : { "Content-Type": contentType }), ...headers });
  response.end(text);
}

function answerPreflight(incoming, response) {
  response.writeHead(204, {
    ...CORS_HEADERS,
    "Access-Control-Allow-Methods": "GET, POST, PATCH, DELETE, OPTIONS",
    "Access-Control-Allow-Headers":
      incoming.headers["access-control-request-headers"] ?? "accept, authorization, content-type, idempotency-key, apikey",
    "Access-Control-Max-Age": "600",
  });
  response.end();
}

function cutConnection(response) {
  response.socket?.destroy();
}

/** Turns an entry of a failure sequence into what to do: answer normally, answer this, cut, carry out and cut. */
function failureAction(entry) {
  if (entry === "drop" || entry === "lost") return { kind: entry };
  if (typeof entry === "number") {
    if (entry >= 200 && entry < 300) return { kind: "normal" };
    return { kind: "answer", answer: problem(entry, `Status ${entry}`, `Injected failure ${entry}.`, `HTTP_${entry}`) };
  }
  if (isObject(entry) && typeof entry.status === "number") return { kind: "answer", answer: entry };
  throw new TypeError(`Unknown failure entry: ${JSON.stringify(entry)}`);
}

function checkRoute(route) {
  if (!ROUTES.includes(route)) throw new TypeError(`Unknown route "${route}"; known: ${ROUTES.join(", ")}`);
}

/**
 * Starts the server on 127.0.0.1 at `options.port` (default: a free port chosen by the system).
 * `token` is the only access token accepted (null accepts any bearer token), `publishableKey` the key
 * that the backend call must carry, `projects` the user's projects at the start.
 */
export async function startCloudApi(options = {}) {
  const first = {
    token: options.token === undefined ? DEFAULT_TOKEN : options.token,
    publishableKey: options.publishableKey ?? DEFAULT_PUBLISHABLE_KEY,
    projects: options.projects ?? [],
  };
  let token = first.token;
  let store = createStore(first.projects);
  const requests = [];
  const preflights = [];
  const failures = new Map();
  const holds = new Map();
  const remembered = new Map();

  const refusalOf = (headers, route) => {
    if (route === "defaultProject" && headers["apikey"] !== first.publishableKey) return problems.badKey();
    const bearer = headers["authorization"];
    const good = typeof bearer === "string" && bearer.startsWith("Bearer ") && (token === null || bearer === `Bearer ${token}`);
    return good ? null : problems.unauthorized();
  };

  /** The answer of the store, or, for a repeated idempotency key, the first answer given to it. */
  const answerOf = (match, url, headers, body) => {
    const key = headers["idempotency-key"];
    const memoryKey = typeof key === "string" ? `${match.route}:${match.id ?? ""}:${key}` : undefined;
    if (memoryKey !== undefined && remembered.has(memoryKey)) return remembered.get(memoryKey);
    const parsed = body === "" ? { ok: true, value: undefined } : parseJson(body);
    const answer = parsed.ok ? carryOut(store, match, url, parsed.value) : problems.badJson();
    if (memoryKey !== undefined && answer.status < 300) remembered.set(memoryKey, answer);
    return answer;
  };

  const server = createServer(async (incoming, response) => {
    try {
      const body = await readRequestBody(incoming);
      const url = new URL(incoming.url ?? "/", "http://fake.invalid");
      if (incoming.method === "OPTIONS") {
        preflights.push({ path: incoming.url ?? "/", headers: { ...incoming.headers } });
        answerPreflight(incoming, response);
        return;
      }
      const match = routeOf(incoming.method ?? "GET", url.pathname);
      requests.push({
        method: incoming.method ?? "GET",
        path: incoming.url ?? "/",
        route: match?.route ?? null,
        headers: { ...incoming.headers },
        rawHeaders: [...incoming.rawHeaders],
        body,
        at: performance.now(),
      });
      if (match === null) return send(response, problems.notFound());
      const hold = holds.get(match.route);
      if (hold !== undefined) await hold.released;
      const action = failureAction(failures.get(match.route)?.shift() ?? 200);
      if (action.kind === "drop") return cutConnection(response);
      if (action.kind === "answer") return send(response, action.answer);
      const refusal = refusalOf(incoming.headers, match.route);
      if (refusal !== null) return send(response, refusal);
      const answer = answerOf(match, url, incoming.headers, body);
      if (action.kind === "lost") return cutConnection(response);
      send(response, answer);
    } catch (error) {
      if (!response.headersSent) send(response, { status: 500, body: { message: String(error) } });
    }
  });

  const port = await listenOnLoopback(server, options.port ?? 0);
  const url = `http://127.0.0.1:${port}`;

  return {
    url,
    port,
    apiBaseUrl: `${url}${API_BASE}`,
    authBackendUrl: url,
    publishableKey: first.publishableKey,
    get token() {
      return token;
    },
    requests,
    preflights,
    routeRequests(route) {
      return requests.filter((request) => request.route === route);
    },
    projects() {
      return store.projects.map((project) => ({ ...project }));
    },
    diagrams() {
      return [...store.diagrams.values()].map((diagram) => ({ ...diagram }));
    },
    addProject(project) {
      return { ...store.addProject(project) };
    },
    removeDiagram(id) {
      return store.diagrams.delete(id);
    },
    setToken(next) {
      token = next;
    },
    failNext(route, entries) {
      checkRoute(route);
      entries.forEach(failureAction);
      failures.set(route, [...(failures.get(route) ?? []), ...entries]);
    },
    hold(route) {
      checkRoute(route);
      let release = () => {};
      const released = new Promise((resolve) => {
        release = resolve;
      });
      const entry = { released, release };
      holds.set(route, entry);
      return {
        release() {
          if (holds.get(route) === entry) holds.delete(route);
          release();
        },
      };
    },
    reset() {
      requests.splice(0);
      preflights.splice(0);
      failures.clear();
      for (const hold of holds.values()) hold.release();
      holds.clear();
      remembered.clear();
      token = first.token;
      store = createStore(first.projects);
    },
    close() {
      return closeServer(server);
    },
  };
}

await runWhenStartedDirectly(import.meta.url, startCloudApi, (server) => [
  `Fake cloud API listening on ${server.url}`,
  `  API base (cloudApiBaseUrl): ${server.apiBaseUrl}`,
  `  Backend (authBackendUrl):   ${server.authBackendUrl}`,
  `  Access token:               ${server.token}`,
  `  Publishable key:            ${server.publishableKey}`,
]);
