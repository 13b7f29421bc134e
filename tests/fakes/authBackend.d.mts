// Types of the fake authentication backend in authBackend.mjs, for TypeScript tests.

/** A made-up publishable key of the usual form (not a secret). */
export const FAKE_PUBLISHABLE_KEY: string;

export type AuthEndpoint = "authorize" | "verify" | "token" | "user" | "logout" | "otp" | "rpc";

/** One request as the backend received it (browsers' preflights are kept apart). */
export interface RecordedAuthRequest {
  /** null for an address the backend does not serve. */
  readonly endpoint: AuthEndpoint | null;
  readonly method: string;
  /** Path and query, as sent. */
  readonly path: string;
  readonly pathname: string;
  readonly query: URLSearchParams;
  /** Header names in lower case. */
  readonly headers: Readonly<Record<string, string | string[] | undefined>>;
  /** The body text exactly as sent ("" for none). */
  readonly body: string;
  /** The body read as JSON, or undefined when it is not JSON. */
  readonly json: unknown;
}

export interface FakeUser {
  readonly id: string;
  readonly email: string;
  readonly aud: string;
  readonly role: string;
  readonly app_metadata: { readonly provider: string; readonly providers: readonly string[] };
  readonly user_metadata: Readonly<Record<string, unknown>>;
  readonly [field: string]: unknown;
}

/** A session as the token endpoint answers it. */
export interface FakeSession {
  readonly access_token: string;
  readonly token_type: "bearer";
  readonly expires_in: number;
  readonly expires_at: number;
  readonly refresh_token: string;
  readonly user: FakeUser;
}

export interface SentEmail {
  readonly to: string;
  /** The sign-in link in the mail: the backend's verify address. */
  readonly link: string;
  readonly redirectTo: string;
  readonly sentAt: string;
}

/** "drop": the connection is closed without an answer, as with an unreachable backend. */
export type AuthFault = "drop" | { readonly status: number; readonly body?: unknown };

export interface AuthBackendOptions {
  /** Default: a free port chosen by the system. */
  readonly port?: number;
  /** Default: FAKE_PUBLISHABLE_KEY. */
  readonly publishableKey?: string;
  /** Lifetime of access tokens in seconds. Default 3600. */
  readonly accessTokenLifetime?: number;
  /** The account a browser sign-in signs in unless told otherwise. Default "ada@example.com". */
  readonly email?: string;
}

export interface FakeAuthBackend {
  /** "http://127.0.0.1:<port>": the backend's project address. */
  readonly url: string;
  readonly publishableKey: string;
  /** Every request received, in order. */
  readonly requests: RecordedAuthRequest[];
  readonly preflights: { readonly path: string; readonly headers: RecordedAuthRequest["headers"] }[];
  /** Every sign-in link "sent", in order. */
  readonly emails: SentEmail[];
  requestsTo(endpoint: AuthEndpoint): RecordedAuthRequest[];
  /**
   * Plays the browser: opens the authorisation address and gives the address it redirects to (the
   * callback with a code). `email` signs in that account; `deny` makes the user refuse.
   */
  authorizeAndRedirect(authorizeUrl: string, options?: { email?: string; deny?: boolean }): Promise<string>;
  /** Plays the browser on an address of the backend, such as an e-mailed link: where it redirects to. */
  followLink(address: string): Promise<string>;
  lastEmail(): SentEmail | null;
  lastEmailLink(): string | null;
  /** A new session for the account, made without a request. */
  issueSession(options?: { email?: string; provider?: "github" | "google" }): FakeSession;
  /** The claims of an access token of this backend; throws when it is invalid or expired. */
  claimsOf(accessToken: string): Readonly<Record<string, unknown>> & { readonly sub: string; readonly exp: number };
  userByEmail(email: string): FakeUser | null;
  /** Whether the session of this access token was ended by a sign-out. */
  sessionEnded(accessToken: string): boolean;
  /** The default project the database function made for the user, if any. */
  ungroupedProject(userId: string): { readonly id: string; readonly title: string; readonly isUngrouped: true } | null;
  setAccessTokenLifetime(seconds: number): void;
  /** From now on the endpoint ("*": every one) answers with the fault; null ends it. */
  fail(endpoint: AuthEndpoint | "*", fault: AuthFault | null): void;
  /** Forgets requests, e-mails and faults; accounts and sessions stay. */
  reset(): void;
  close(): Promise<void>;
}

export function startAuthBackend(options?: AuthBackendOptions): Promise<FakeAuthBackend>;
