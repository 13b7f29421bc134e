import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startAuthBackend, type FakeAuthBackend } from "../../tests/fakes/authBackend.mjs";
import {
  createTestClient,
  disposeTestClients,
  installShellWithSecrets,
  recordingOpener,
  s256Challenge,
  SESSION_NAME,
  signInThroughBrowser,
  VERIFIER_NAME,
} from "./authTestKit";
import type { DiagramCloudClient } from "./diagramCloudClient";

const NO_SESSION = "Sign-in completed, but no session was returned.";
const SIGNED_IN = { tone: "success", text: "Signed in to Rezevev Uvidu." };

let backend: FakeAuthBackend;
beforeAll(async () => {
  backend = await startAuthBackend();
});
afterAll(() => backend.close());
beforeEach(() => backend.reset());
afterEach(() => disposeTestClients());

/** The session the library keeps in the credential store. */
function storedSession(secrets: Map<string, string>): { access_token: string; user: { email: string } } {
  const text = secrets.get(SESSION_NAME);
  if (text === undefined) throw new Error("no session in the credential store");
  return JSON.parse(text);
}

describe("browser sign-in with an identity provider", () => {
  it.each(["github", "google"] as const)(
    "with %s opens the backend's sign-in page through the bridge, keeping the verifier in the credential store",
    async (provider) => {
      const { shell, secrets } = installShellWithSecrets();
      const client = createTestClient(backend);
      await client.signInWithOAuth(provider);

      const opened = shell.requests.filter((request) => request.command === "open_url");
      expect(opened).toHaveLength(1);
      const address = new URL(String(opened[0]?.args.url));
      expect(`${address.origin}${address.pathname}`).toBe(`${backend.url}/auth/v1/authorize`);
      expect(Object.fromEntries(address.searchParams)).toMatchObject({
        provider,
        redirect_to: "tessaline://auth/callback",
        code_challenge_method: "s256",
      });
      const verifier: string = JSON.parse(secrets.get(VERIFIER_NAME) ?? "null");
      expect(await s256Challenge(verifier)).toBe(address.searchParams.get("code_challenge"));
      expect([...secrets.keys()].every((name) => name.startsWith("tessaline.diagram-cloud.auth"))).toBe(true);

      expect(client.status).toEqual({ tone: "info", text: "Finish signing in in your browser, then return to Tessaline." });
      expect(client.isSignedIn).toBe(false);
      expect(client.isLoading).toBe(false);
      expect(backend.requests).toEqual([]);
    },
  );

  it("completes when the browser returns with a code: session stored, e-mail shown, projects loaded", async () => {
    const { secrets } = installShellWithSecrets();
    const opener = recordingOpener();
    const loads: boolean[] = [];
    const client = createTestClient(backend, {
      openUrl: opener.openUrl,
      loadProjects: async (core) => {
        loads.push(core.session !== null);
      },
    });
    const callback = await signInThroughBrowser(client, backend, opener, "grace@example.com");

    expect(callback).toMatch(/^tessaline:\/\/auth\/callback\?code=[0-9a-f-]{36}$/);
    expect(client.isSignedIn).toBe(true);
    expect(client.email).toBe("grace@example.com");
    expect(client.status).toEqual(SIGNED_IN);
    expect(client.isLoading).toBe(false);
    expect(loads).toContain(true);
    const exchange = backend.requestsTo("token")[0];
    expect(exchange?.query.get("grant_type")).toBe("pkce");
    expect(exchange?.headers.apikey).toBe(backend.publishableKey);
    const stored = storedSession(secrets);
    expect(stored.user.email).toBe("grace@example.com");
    expect(client.session?.access_token).toBe(stored.access_token);
    expect(backend.claimsOf(stored.access_token).sub).toBe(backend.userByEmail("grace@example.com")?.id);
    // The verifier is used up.
    expect(secrets.has(VERIFIER_NAME)).toBe(false);
  });

  it("completes in a newly started program: the verifier survives the restart", async () => {
    const { secrets } = installShellWithSecrets();
    const opener = recordingOpener();
    await createTestClient(backend, { openUrl: opener.openUrl }).signInWithOAuth("google");
    const callback = await backend.authorizeAndRedirect(opener.opened[0] ?? "");

    installShellWithSecrets(secrets);
    const restarted = createTestClient(backend);
    await restarted.handleAuthCallback(callback);
    expect(restarted.isSignedIn).toBe(true);
    expect(restarted.email).toBe("ada@example.com");
  });

  it("passes a refusal of the URL opener on and shows it", async () => {
    installShellWithSecrets();
    const client = createTestClient(backend, {
      openUrl: () => Promise.reject(new Error("open_url: only http, https and mailto URLs can be opened")),
    });
    await expect(client.signInWithOAuth("github")).rejects.toThrow("only http, https and mailto");
    expect(client.status).toEqual({ tone: "error", text: "open_url: only http, https and mailto URLs can be opened" });
    expect(client.isLoading).toBe(false);
  });
});

describe("sign-in with an e-mailed link", () => {
  it("sends the trimmed address, and the link from the mail signs in after a restart", async () => {
    const { secrets } = installShellWithSecrets();
    const client = createTestClient(backend);
    await client.sendSignInLink("  lin@example.org \t");

    const sent = backend.requestsTo("otp")[0];
    expect(sent?.query.get("redirect_to")).toBe("tessaline://auth/callback");
    expect(sent?.json).toMatchObject({ email: "lin@example.org", code_challenge_method: "s256", create_user: true });
    expect(client.status).toEqual({ tone: "info", text: "Check your email for the secure sign-in link." });
    expect(backend.lastEmail()?.to).toBe("lin@example.org");

    const callback = await backend.followLink(backend.lastEmailLink() ?? "");
    installShellWithSecrets(secrets);
    const restarted = createTestClient(backend);
    await restarted.handleAuthCallback(callback);
    expect(restarted.email).toBe("lin@example.org");
    expect(restarted.status).toEqual(SIGNED_IN);
  });

  it.each([
    ["an address the backend refuses", "not-an-address", null, "Unable to validate email address: invalid format"],
    [
      "the backend failing",
      "lin@example.org",
      { status: 429, body: { code: "over_email_send_rate_limit", message: "email rate limit exceeded" } },
      "email rate limit exceeded",
    ],
  ] as const)("fails with the backend's message for %s", async (_case, address, fault, message) => {
    installShellWithSecrets();
    if (fault !== null) backend.fail("otp", fault);
    const client = createTestClient(backend);
    await expect(client.sendSignInLink(address)).rejects.toThrow(message);
    expect(client.status).toEqual({ tone: "error", text: message });
    expect(client.isLoading).toBe(false);
  });
});

describe("the sign-in callback", () => {
  it.each([
    "https://example.com/auth/callback?code=c1",
    "tessaline://open?file=a.mmd",
    "tessaline://auth?code=c1",
  ])("ignores %j without a word", async (url) => {
    installShellWithSecrets();
    const client = createTestClient(backend);
    const changes = vi.fn();
    client.subscribe(changes);
    await expect(client.handleAuthCallback(url)).resolves.toBeUndefined();
    expect(changes).not.toHaveBeenCalled();
    expect(client.status).toBeNull();
    expect(client.handledCallbacks.size).toBe(0);
    expect(backend.requests).toEqual([]);
  });

  it("is handled once when it arrives twice, also at the same time; another code is handled", async () => {
    installShellWithSecrets();
    const opener = recordingOpener();
    const client = createTestClient(backend, { openUrl: opener.openUrl });
    await client.signInWithOAuth("github");
    const first = await backend.authorizeAndRedirect(opener.opened[0] ?? "");
    await Promise.all([client.handleAuthCallback(first), client.handleAuthCallback(first)]);
    await client.handleAuthCallback(first);
    expect(backend.requestsTo("token")).toHaveLength(1);
    expect(client.email).toBe("ada@example.com");

    await client.signInWithOAuth("github");
    const second = await backend.authorizeAndRedirect(opener.opened[1] ?? "", { email: "grace@example.com" });
    await client.handleAuthCallback(second);
    expect(backend.requestsTo("token")).toHaveLength(2);
    expect(client.email).toBe("grace@example.com");
  });

  it("is not tried again after it failed", async () => {
    installShellWithSecrets();
    const opener = recordingOpener();
    const client = createTestClient(backend, { openUrl: opener.openUrl });
    await client.signInWithOAuth("github");
    const callback = await backend.authorizeAndRedirect(opener.opened[0] ?? "");
    backend.fail("token", { status: 500, body: { code: "unexpected_failure", message: "Database error" } });
    await expect(client.handleAuthCallback(callback)).rejects.toThrow("Database error");
    backend.fail("token", null);
    await expect(client.handleAuthCallback(callback)).resolves.toBeUndefined();
    expect(backend.requestsTo("token")).toHaveLength(1);
    expect(client.status).toEqual({ tone: "error", text: "Database error" });
    expect(client.isSignedIn).toBe(false);
  });

  it.each([
    ["tessaline://auth/callback?error=access_denied&error_description=User+denied+access", "User denied access"],
    ["tessaline://auth/callback#error=server_error&error_description=Unable+to+exchange%2Bexternal+code", "Unable to exchange external code"],
    ["tessaline://auth/callback?error=access_denied", "access_denied"],
    ["tessaline://auth/callback#access_token=a.b.c", NO_SESSION],
    ["tessaline://auth/callback?state=x", NO_SESSION],
  ])("%j fails with %j, shown as the error status", async (url, message) => {
    installShellWithSecrets();
    const client = createTestClient(backend);
    await expect(client.handleAuthCallback(url)).rejects.toThrow(message);
    expect(client.status).toEqual({ tone: "error", text: message });
    expect(client.isSignedIn).toBe(false);
    expect(client.isLoading).toBe(false);
    expect(backend.requestsTo("token")).toEqual([]);
  });

  it.each<[string, string, (client: DiagramCloudClient, opened: readonly string[]) => Promise<string>]>([
    [
      "the user refuses at the identity provider",
      "User denied access",
      async (client, opened) => {
        await client.signInWithOAuth("github");
        return backend.authorizeAndRedirect(opened[0] ?? "", { deny: true });
      },
    ],
    [
      "the e-mailed link was already used",
      "Email link is invalid or has expired",
      async (client) => {
        await client.sendSignInLink("lin@example.org");
        const link = backend.lastEmailLink() ?? "";
        await backend.followLink(link);
        return backend.followLink(link);
      },
    ],
  ])("reports the backend's redirect when %s: %j", async (_case, message, browse) => {
    installShellWithSecrets();
    const opener = recordingOpener();
    const client = createTestClient(backend, { openUrl: opener.openUrl });
    const callback = await browse(client, opener.opened);
    await expect(client.handleAuthCallback(callback)).rejects.toThrow(message);
    expect(client.status).toEqual({ tone: "error", text: message });
    expect(client.isSignedIn).toBe(false);
  });

  it("fails with the library's message when the verifier of the code is missing (started elsewhere)", async () => {
    installShellWithSecrets();
    const elsewhere = recordingOpener();
    await createTestClient(backend, { openUrl: elsewhere.openUrl }).signInWithOAuth("github");
    const callback = await backend.authorizeAndRedirect(elsewhere.opened[0] ?? "");

    installShellWithSecrets();
    const client = createTestClient(backend);
    await expect(client.handleAuthCallback(callback)).rejects.toThrow(/code verifier not found/);
    expect(client.status?.tone).toBe("error");
    expect(backend.requestsTo("token")).toEqual([]);
  });

  it("fails with the backend's message when the stored verifier belongs to another sign-in", async () => {
    installShellWithSecrets();
    const elsewhere = recordingOpener();
    await createTestClient(backend, { openUrl: elsewhere.openUrl }).signInWithOAuth("github");
    const callback = await backend.authorizeAndRedirect(elsewhere.opened[0] ?? "");

    installShellWithSecrets();
    const client = createTestClient(backend, { openUrl: recordingOpener().openUrl });
    await client.signInWithOAuth("github");
    await expect(client.handleAuthCallback(callback)).rejects.toThrow(
      "code challenge does not match previously saved code verifier",
    );
    expect(client.isSignedIn).toBe(false);
  });

  it("installs the session of tokens in the fragment (the implicit form)", async () => {
    const { secrets } = installShellWithSecrets();
    const issued = backend.issueSession({ email: "kim@example.net" });
    const client = createTestClient(backend);
    const fragment = new URLSearchParams({
      access_token: issued.access_token,
      refresh_token: issued.refresh_token,
      expires_in: "3600",
      token_type: "bearer",
    });
    await client.handleAuthCallback(`tessaline://auth/callback#${fragment}`);
    expect(client.email).toBe("kim@example.net");
    expect(client.status).toEqual(SIGNED_IN);
    expect(storedSession(secrets).access_token).toBe(issued.access_token);
    // The library checks the token with the backend before it takes it.
    expect(backend.requestsTo("user")[0]?.headers.authorization).toBe(`Bearer ${issued.access_token}`);
  });

  it("fails with the backend's message for tokens it does not accept", async () => {
    installShellWithSecrets();
    const issued = backend.issueSession();
    const client = createTestClient(backend);
    const forged = `${issued.access_token.slice(0, -4)}AAAA`;
    await expect(
      client.handleAuthCallback(`tessaline://auth/callback#access_token=${forged}&refresh_token=${issued.refresh_token}`),
    ).rejects.toThrow(/invalid JWT/);
    expect(client.isSignedIn).toBe(false);
  });
});
