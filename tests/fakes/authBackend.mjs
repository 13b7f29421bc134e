// An authentication backend for tests: a real HTTP server on 127.0.0.1 that answers the requests the
// cloud client's authentication library sends for browser sign-in, e-mailed sign-in links, sessions and
// sign-out, plus the one database function the cloud client calls:
//
//   GET  /auth/v1/authorize            the sign-in page a browser opens; redirects to redirect_to with a code
//   GET  /auth/v1/verify               the e-mailed link; redirects to redirect_to with a code
//   POST /auth/v1/token?grant_type=pkce            code and verifier → session (S256 or plain challenge)
//   POST /auth/v1/token?grant_type=refresh_token   refresh token → new session; tokens rotate, one use each
//   GET  /auth/v1/user                 the user of a valid access token
//   POST /auth/v1/logout?scope=…       ends the token's session (local) or all the user's sessions (global)
//   POST /auth/v1/otp                  "sends" a sign-in link: recorded, readable with lastEmailLink()
//   POST /rest/v1/rpc/api_get_or_create_ungrouped_project   creates the user's default project once
//
// Access tokens are HS256-signed JWTs with the claims a hosted backend puts in them; the server checks
// them, the publishable key (`apikey` header) and the PKCE verifier as the real one would, and answers
// errors in its JSON form ({code, message}, with the API version header). It records every request, can be
// told to fail or to drop the connection per endpoint, and allows cross-origin requests.
//
// Tests start it in-process with `startAuthBackend`; `node tests/fakes/authBackend.mjs [port]` runs it on
// its own and prints its address and key.
import { createHash, createHmac, randomBytes, randomUUID, timingSafeEqual } from "node:crypto";
import { createServer, request as httpRequest } from "node:http";
import { closeServer, listenOnLoopback, readRequestBody, runWhenStartedDirectly } from "./httpFake.mjs";

/** A made-up publishable key of the usual form: the 15-character marker and 31 more characters. */
export const FAKE_PUBLISHABLE_KEY = "sb_publishable_tessaline_fake_backend_test_key";

const API_VERSION = "2024-01-01";
const DEFAULT_EMAIL = "ada@example.com";
const DEFAULT_LIFETIME_S = 3600;
const PROVIDERS = new Set(["github", "google"]);
const UNGROUPED_RPC = "/rest/v1/rpc/api_get_or_create_ungrouped_project";

const ROUTES = [
  ["GET", "/auth/v1/authorize", "authorize"],
  ["GET", "/auth/v1/verify", "verify"],
  ["POST", "/auth/v1/token", "token"],
  ["GET", "/auth/v1/user", "user"],
  ["POST", "/auth/v1/logout", "logout"],
  ["POST", "/auth/v1/otp", "otp"],
  ["POST", UNGROUPED_RPC, "rpc"],
];

/** Endpoints a browser opens: it sends no key. */
const BROWSER_ENDPOINTS = new Set(["authorize", "verify"]);

const nowSeconds = () => Math.floor(Date.now() / 1000);
const base64url = (data) => Buffer.from(data).toString("base64url");

class ApiError extends Error {
  constructor(status, code, message) {
    super(message);
    this.status = status;
    this.code = code;
  }
}

function parseJson(text) {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** The redirect target with the parameters added to its query (or to its fragment). */
function withParams(target, params, inFragment = false) {
  const encoded = new URLSearchParams(params).toString();
  if (inFragment) return `${target.split("#")[0]}#${encoded}`;
  const [beforeFragment, fragment] = target.split(/#(.*)/s);
  const separator = beforeFragment.includes("?") ? "&" : "?";
  return `${beforeFragment}${separator}${encoded}${fragment === undefined ? "" : `#${fragment}`}`;
}

function challengeOf(verifier, method) {
  return method === "plain" ? verifier : createHash("sha256").update(verifier).digest("base64url");
}

function sameText(a, b) {
  const left = Buffer.from(a);
  const right = Buffer.from(b);
  return left.length === right.length && timingSafeEqual(left, right);
}

function createBackendState(options) {
  const jwtSecret = randomBytes(32);
  const state = {
    url: "",
    publishableKey: options.publishableKey ?? FAKE_PUBLISHABLE_KEY,
    accessTokenLifetime: options.accessTokenLifetime ?? DEFAULT_LIFETIME_S,
    defaultEmail: options.email ?? DEFAULT_EMAIL,
    users: new Map(),
    sessions: new Map(),
    refreshTokens: new Map(),
    codes: new Map(),
    linkTokens: new Map(),
    emails: [],
    projects: new Map(),
    faults: new Map(),
  };

  function userFor(email, provider) {
    const known = [...state.users.values()].find((user) => user.email === email);
    if (known !== undefined) {
      if (!known.app_metadata.providers.includes(provider)) known.app_metadata.providers.push(provider);
      return known;
    }
    const at = new Date().toISOString();
    const id = randomUUID();
    const user = {
      id,
      aud: "authenticated",
      role: "authenticated",
      email,
      email_confirmed_at: at,
      phone: "",
      confirmed_at: at,
      last_sign_in_at: at,
      app_metadata: { provider, providers: [provider] },
      user_metadata: { email, email_verified: true, phone_verified: false, sub: id },
      identities: [],
      created_at: at,
      updated_at: at,
      is_anonymous: false,
    };
    state.users.set(id, user);
    return user;
  }

  function signJwt(payload) {
    const header = base64url(JSON.stringify({ alg: "HS256", typ: "JWT", kid: "fake-backend-key" }));
    const body = base64url(JSON.stringify(payload));
    const signature = createHmac("sha256", jwtSecret).update(`${header}.${body}`).digest("base64url");
    return `${header}.${body}.${signature}`;
  }

  /** The claims of a token this server signed, or an ApiError saying why it is not acceptable. */
  function verifyJwt(token) {
    const parts = typeof token === "string" ? token.split(".") : [];
    const invalid = (why) => new ApiError(403, "bad_jwt", `invalid JWT: unable to parse or verify signature, ${why}`);
    if (parts.length !== 3) return invalid("token is malformed");
    const expected = createHmac("sha256", jwtSecret).update(`${parts[0]}.${parts[1]}`).digest("base64url");
    if (!sameText(expected, parts[2])) return invalid("signature is invalid");
    const claims = parseJson(Buffer.from(parts[1], "base64url").toString("utf8"));
    if (typeof claims !== "object" || claims === null) return invalid("token is malformed");
    if (typeof claims.exp !== "number" || claims.exp <= nowSeconds()) {
      return invalid("token has invalid claims: token is expired");
    }
    return claims;
  }

  /** Access token, refresh token and the rest of a session answer, for a session of this server. */
  function sessionAnswer(session) {
    const user = state.users.get(session.userId);
    const iat = nowSeconds();
    const lifetime = state.accessTokenLifetime;
    const accessToken = signJwt({
      iss: `${state.url}/auth/v1`,
      sub: user.id,
      aud: "authenticated",
      exp: iat + lifetime,
      iat,
      email: user.email,
      phone: "",
      app_metadata: user.app_metadata,
      user_metadata: user.user_metadata,
      role: "authenticated",
      aal: "aal1",
      amr: [{ method: session.method, timestamp: session.createdAt }],
      session_id: session.id,
      is_anonymous: false,
      jti: randomUUID(),
    });
    const refreshToken = randomBytes(9).toString("base64url");
    state.refreshTokens.set(refreshToken, { sessionId: session.id, used: false });
    return {
      access_token: accessToken,
      token_type: "bearer",
      expires_in: lifetime,
      expires_at: iat + lifetime,
      refresh_token: refreshToken,
      user: structuredClone(user),
    };
  }

  function startSession(email, provider, method) {
    const user = userFor(email, provider);
    user.last_sign_in_at = new Date().toISOString();
    const session = { id: randomUUID(), userId: user.id, method, createdAt: nowSeconds(), ended: false };
    state.sessions.set(session.id, session);
    return sessionAnswer(session);
  }

  /** The live session of a bearer token, or an ApiError. */
  function bearerSession(headers) {
    const match = /^Bearer (.+)$/i.exec(headers.authorization ?? "");
    if (match === null) return new ApiError(401, "no_authorization", "This endpoint requires a valid Bearer token");
    const claims = verifyJwt(match[1]);
    if (claims instanceof ApiError) return claims;
    const session = state.sessions.get(claims.session_id);
    if (session === undefined || session.ended) {
      return new ApiError(403, "session_not_found", "Session from session_id claim in JWT does not exist");
    }
    return { claims, session };
  }

  /** A code for the flow, or the tokens themselves when the sign-in did not use PKCE. */
  function completion(flow, email, provider, method) {
    if (flow.challenge) {
      const code = randomUUID();
      state.codes.set(code, { email, provider, method, challenge: flow.challenge, challengeMethod: flow.challengeMethod });
      return withParams(flow.redirectTo, { code });
    }
    const session = startSession(email, provider, method);
    return withParams(
      flow.redirectTo,
      {
        access_token: session.access_token,
        expires_at: String(session.expires_at),
        expires_in: String(session.expires_in),
        refresh_token: session.refresh_token,
        token_type: "bearer",
        ...(method === "otp" ? { type: "magiclink" } : {}),
      },
      true,
    );
  }

  function redirectTarget(query) {
    return query.get("redirect_to") || `${state.url}/`;
  }

  const handlers = {
    authorize(request) {
      const provider = request.query.get("provider") ?? "";
      if (!PROVIDERS.has(provider)) {
        throw new ApiError(400, "validation_failed", "Unsupported provider: provider is not enabled");
      }
      const redirectTo = redirectTarget(request.query);
      if (request.query.get("fake_deny") !== null) {
        const error = { error: "access_denied", error_code: "access_denied", error_description: "User denied access" };
        return { redirect: withParams(redirectTo, error) };
      }
      const flow = {
        redirectTo,
        challenge: request.query.get("code_challenge"),
        challengeMethod: request.query.get("code_challenge_method") ?? "plain",
      };
      const email = request.query.get("fake_email") || state.defaultEmail;
      return { redirect: completion(flow, email, provider, "oauth") };
    },

    verify(request) {
      const token = request.query.get("token") ?? "";
      const link = state.linkTokens.get(token);
      const redirectTo = redirectTarget(request.query);
      if (link === undefined || link.used) {
        const error = {
          error: "access_denied",
          error_code: "otp_expired",
          error_description: "Email link is invalid or has expired",
        };
        return { redirect: withParams(redirectTo, error, true) };
      }
      link.used = true;
      return { redirect: completion({ ...link, redirectTo }, link.email, "email", "otp") };
    },

    token(request) {
      const grant = request.query.get("grant_type");
      const body = request.json ?? {};
      if (grant === "pkce") return { json: exchangeCode(body) };
      if (grant === "refresh_token") return { json: refresh(body) };
      throw new ApiError(400, "validation_failed", "unsupported_grant_type");
    },

    user(request) {
      const found = bearerSession(request.headers);
      if (found instanceof ApiError) throw found;
      return { json: structuredClone(state.users.get(found.session.userId)) };
    },

    logout(request) {
      const found = bearerSession(request.headers);
      if (found instanceof ApiError) throw found;
      const scope = request.query.get("scope") ?? "global";
      for (const session of state.sessions.values()) {
        if (session.userId !== found.session.userId) continue;
        const isThis = session.id === found.session.id;
        if (scope === "global" || (scope === "local" && isThis) || (scope === "others" && !isThis)) session.ended = true;
      }
      return { status: 204 };
    },

    otp(request) {
      const body = request.json ?? {};
      const email = typeof body.email === "string" ? body.email : "";
      if (!/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email)) {
        throw new ApiError(400, "validation_failed", "Unable to validate email address: invalid format");
      }
      const known = [...state.users.values()].some((user) => user.email === email);
      if (!known && body.create_user === false) throw new ApiError(422, "otp_disabled", "Signups not allowed for otp");
      const redirectTo = redirectTarget(request.query);
      const token = randomBytes(28).toString("hex");
      state.linkTokens.set(token, {
        email,
        used: false,
        challenge: body.code_challenge ?? null,
        challengeMethod: body.code_challenge_method ?? "plain",
      });
      const link = `${state.url}/auth/v1/verify?${new URLSearchParams({ token, type: "magiclink", redirect_to: redirectTo })}`;
      state.emails.push({ to: email, link, redirectTo, sentAt: new Date().toISOString() });
      return { json: {} };
    },

    rpc(request) {
      const found = bearerSession(request.headers);
      if (found instanceof ApiError) throw new ApiError(401, "PGRST301", found.message);
      const userId = found.session.userId;
      if (!state.projects.has(userId)) state.projects.set(userId, { id: randomUUID(), title: "Ungrouped", isUngrouped: true });
      return { json: state.projects.get(userId).id };
    },
  };

  function exchangeCode(body) {
    const code = typeof body.auth_code === "string" ? body.auth_code : "";
    const verifier = typeof body.code_verifier === "string" ? body.code_verifier : "";
    if (code === "" || verifier === "") {
      throw new ApiError(400, "validation_failed", "invalid request: both auth code and code verifier should be non-empty");
    }
    const flow = state.codes.get(code);
    if (flow === undefined) throw new ApiError(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
    state.codes.delete(code);
    const method = flow.challengeMethod.toLowerCase();
    if (!sameText(challengeOf(verifier, method === "s256" ? "s256" : "plain"), flow.challenge)) {
      throw new ApiError(403, "bad_code_verifier", "code challenge does not match previously saved code verifier");
    }
    return startSession(flow.email, flow.provider, flow.method);
  }

  function refresh(body) {
    const token = typeof body.refresh_token === "string" ? body.refresh_token : "";
    const entry = state.refreshTokens.get(token);
    const session = entry === undefined ? undefined : state.sessions.get(entry.sessionId);
    if (entry === undefined || session === undefined || session.ended) {
      throw new ApiError(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
    }
    if (entry.used) throw new ApiError(400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
    entry.used = true;
    return sessionAnswer(session);
  }

  return { state, handlers, startSession, verifyJwt };
}

function corsHeaders() {
  return { "Access-Control-Allow-Origin": "*", "Access-Control-Expose-Headers": "X-Supabase-Api-Version" };
}

function send(response, status, headers, body) {
  response.writeHead(status, { ...corsHeaders(), ...headers });
  response.end(body);
}

function endpointOf(method, pathname) {
  const route = ROUTES.find(([, path]) => path === pathname);
  if (route === undefined) return { endpoint: null, allowed: false };
  return { endpoint: route[2], allowed: route[0] === method };
}

/**
 * Starts the backend on 127.0.0.1 at `options.port` (default: a free port). Options: `publishableKey`,
 * `accessTokenLifetime` (seconds), `email` (the account a browser sign-in signs in by default).
 */
export async function startAuthBackend(options = {}) {
  const { state, handlers, startSession, verifyJwt } = createBackendState(options);
  const requests = [];
  const preflights = [];

  async function answer(incoming, response) {
    if (incoming.method === "OPTIONS") {
      preflights.push({ path: incoming.url ?? "", headers: { ...incoming.headers } });
      incoming.resume();
      send(response, 204, {
        "Access-Control-Allow-Methods": "GET, POST, OPTIONS",
        "Access-Control-Allow-Headers":
          incoming.headers["access-control-request-headers"] ?? "apikey, authorization, content-type, x-client-info",
        "Access-Control-Max-Age": "600",
      });
      return;
    }
    const address = new URL(incoming.url ?? "/", state.url);
    const body = await readRequestBody(incoming);
    const { endpoint, allowed } = endpointOf(incoming.method, address.pathname);
    const request = {
      endpoint,
      method: incoming.method ?? "",
      path: incoming.url ?? "",
      pathname: address.pathname,
      query: address.searchParams,
      headers: { ...incoming.headers },
      body,
      json: parseJson(body),
    };
    requests.push(request);

    const fault = state.faults.get(endpoint) ?? state.faults.get("*");
    if (fault === "drop") {
      response.socket?.destroy();
      return;
    }
    const json = { "Content-Type": "application/json; charset=utf-8", "X-Supabase-Api-Version": API_VERSION };
    if (fault !== undefined) {
      send(response, fault.status, json, JSON.stringify(fault.body ?? { code: "unexpected_failure", message: "Fake failure" }));
      return;
    }
    if (endpoint === null) return send(response, 404, json, JSON.stringify({ code: "not_found", message: "Not Found" }));
    if (!allowed) return send(response, 405, json, JSON.stringify({ code: "method_not_allowed", message: "Method Not Allowed" }));
    if (!BROWSER_ENDPOINTS.has(endpoint) && request.headers.apikey !== state.publishableKey) {
      return send(response, 401, json, JSON.stringify({ message: "Invalid API key" }));
    }
    try {
      const result = handlers[endpoint](request);
      if (result.redirect !== undefined) return send(response, 303, { Location: result.redirect }, "");
      if (result.status === 204) return send(response, 204, { "X-Supabase-Api-Version": API_VERSION }, undefined);
      send(response, 200, json, JSON.stringify(result.json));
    } catch (error) {
      if (!(error instanceof ApiError)) throw error;
      send(response, error.status, json, JSON.stringify({ code: error.code, message: error.message }));
    }
  }

  const server = createServer((incoming, response) => {
    answer(incoming, response).catch(() => response.destroy());
  });
  state.url = `http://127.0.0.1:${await listenOnLoopback(server, options.port ?? 0)}`;

  /** The Location a browser is sent to when it opens `address`. */
  function visit(address) {
    return new Promise((resolve, reject) => {
      const outgoing = httpRequest(address, { method: "GET" }, (response) => {
        response.resume();
        const location = response.headers.location;
        if (location === undefined) reject(new Error(`${address} answered ${response.statusCode} without a redirect`));
        else resolve(location);
      });
      outgoing.on("error", reject);
      outgoing.end();
    });
  }

  return {
    url: state.url,
    publishableKey: state.publishableKey,
    requests,
    preflights,
    emails: state.emails,
    /** Requests to one endpoint ("authorize", "token", "user", "logout", "otp", "verify", "rpc"). */
    requestsTo(endpoint) {
      return requests.filter((request) => request.endpoint === endpoint);
    },
    /**
     * Plays the browser: opens the authorisation address and gives the callback address it is sent to.
     * `email` signs in that account instead of the default one; `deny` makes the user refuse.
     */
    authorizeAndRedirect(authorizeUrl, { email, deny = false } = {}) {
      const address = new URL(authorizeUrl);
      if (email !== undefined) address.searchParams.set("fake_email", email);
      if (deny) address.searchParams.set("fake_deny", "1");
      return visit(address.href);
    },
    /** Plays the browser on any address of the backend (an e-mailed link): the address it redirects to. */
    followLink: visit,
    lastEmail() {
      return state.emails.at(-1) ?? null;
    },
    lastEmailLink() {
      return state.emails.at(-1)?.link ?? null;
    },
    /** A new session as the token endpoint gives it, without any request. */
    issueSession({ email = state.defaultEmail, provider = "github" } = {}) {
      return startSession(email, provider, "oauth");
    },
    /** The claims of an access token of this backend; throws when it is invalid or expired. */
    claimsOf(accessToken) {
      const claims = verifyJwt(accessToken);
      if (claims instanceof Error) throw claims;
      return claims;
    },
    userByEmail(email) {
      return [...state.users.values()].find((user) => user.email === email) ?? null;
    },
    /** Whether the session of this access token has been ended (by sign-out). */
    sessionEnded(accessToken) {
      const claims = JSON.parse(Buffer.from(accessToken.split(".")[1] ?? "", "base64url").toString("utf8"));
      return state.sessions.get(claims.session_id)?.ended ?? true;
    },
    ungroupedProject(userId) {
      return state.projects.get(userId) ?? null;
    },
    setAccessTokenLifetime(seconds) {
      state.accessTokenLifetime = seconds;
    },
    /**
     * From now on `endpoint` (or "*" for all) answers with `fault`: "drop" closes the connection without an
     * answer, as an unreachable backend; {status, body} answers that. null ends the fault.
     */
    fail(endpoint, fault) {
      if (fault === null) state.faults.delete(endpoint);
      else state.faults.set(endpoint, fault);
    },
    /** Forgets requests, e-mails and faults; accounts and sessions stay. */
    reset() {
      requests.splice(0);
      preflights.splice(0);
      state.emails.splice(0);
      state.faults.clear();
      state.accessTokenLifetime = options.accessTokenLifetime ?? DEFAULT_LIFETIME_S;
    },
    close() {
      return closeServer(server);
    },
  };
}

await runWhenStartedDirectly(import.meta.url, startAuthBackend, (backend) => [
  `Fake authentication backend listening on ${backend.url}`,
  `  publishable key: ${backend.publishableKey}`,
]);
