import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startAuthBackend, type AuthFault, type FakeAuthBackend, type FakeSession } from "../../tests/fakes/authBackend.mjs";
import {
  createTestClient,
  disposeTestClients,
  installShellWithSecrets,
  LegacyEntries,
  recordingOpener,
  s256Challenge,
  SESSION_NAME,
  signInThroughBrowser,
  VERIFIER_NAME,
} from "./authTestKit";
import type { CloudCore } from "./cloudCore";

const SIGN_IN_REQUIRED = "Sign in to access your Rezevev Uvidu workspace.";
const SESSION_EXPIRED = "Your Rezevev Uvidu session expired. Please sign in again.";

let backend: FakeAuthBackend;
beforeAll(async () => {
  backend = await startAuthBackend();
});
afterAll(() => backend.close());
beforeEach(() => backend.reset());
afterEach(() => disposeTestClients());

/** A credential store holding the session as the library keeps it. */
function storeWith(session: FakeSession): Map<string, string> {
  return new Map([[SESSION_NAME, JSON.stringify(session)]]);
}

function projectLoads() {
  const loads: { signedIn: boolean }[] = [];
  const loadProjects = async (core: CloudCore) => {
    loads.push({ signedIn: core.session !== null });
  };
  return { loads, loadProjects };
}

/** A signed-in client over a fresh credential store, and that store. */
async function signedInClient(email = "ada@example.com") {
  const { secrets, shell } = installShellWithSecrets();
  const opener = recordingOpener();
  const client = createTestClient(backend, { openUrl: opener.openUrl });
  await signInThroughBrowser(client, backend, opener, email);
  return { client, secrets, shell };
}

describe("restore", () => {
  it("brings the session back after a restart, without the browser and without asking the backend", async () => {
    const { secrets } = await signedInClient("grace@example.com");
    backend.reset();

    installShellWithSecrets(secrets);
    const { loads, loadProjects } = projectLoads();
    const restarted = createTestClient(backend, { loadProjects });
    const changes = vi.fn();
    restarted.subscribe(changes);
    await restarted.restore();
    expect(restarted.isSignedIn).toBe(true);
    expect(restarted.email).toBe("grace@example.com");
    expect(loads).toContainEqual({ signedIn: true });
    expect(changes).toHaveBeenCalled();
    expect(restarted.status).toBeNull();
    expect(restarted.isLoading).toBe(false);
    expect(backend.requests).toEqual([]);
  });

  it("runs once: concurrent and later calls share the outcome", async () => {
    installShellWithSecrets(storeWith(backend.issueSession()));
    const { loads, loadProjects } = projectLoads();
    const client = createTestClient(backend, { loadProjects });
    const first = client.restore();
    expect(client.restore()).toBe(first);
    await first;
    const restoreLoads = loads.length;
    await client.restore();
    expect(client.restore()).toBe(first);
    expect(loads).toHaveLength(restoreLoads);
  });

  it("leaves a fresh installation signed out, loading nothing", async () => {
    installShellWithSecrets();
    const { loads, loadProjects } = projectLoads();
    const client = createTestClient(backend, { loadProjects });
    await client.restore();
    expect(client.isSignedIn).toBe(false);
    expect(client.email).toBe("Signed in");
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(loads).toEqual([]);
  });

  it("refreshes a stored session whose access token has expired", async () => {
    backend.setAccessTokenLifetime(30);
    const stored = backend.issueSession({ email: "kim@example.net" });
    backend.setAccessTokenLifetime(3600);
    const secrets = storeWith(stored);
    installShellWithSecrets(secrets);
    const client = createTestClient(backend);
    await client.restore();
    expect(client.email).toBe("kim@example.net");
    expect(client.session?.access_token).not.toBe(stored.access_token);
    expect(backend.requestsTo("token")[0]?.json).toEqual({ refresh_token: stored.refresh_token });
    expect(JSON.parse(secrets.get(SESSION_NAME) ?? "{}").access_token).toBe(client.session?.access_token);
  });

  it("fails when the credential store cannot be read, touches no status, and is tried again by the next call", async () => {
    const { shell } = installShellWithSecrets(storeWith(backend.issueSession()));
    const client = createTestClient(backend);
    await client.client.auth.initialize();
    shell.answer("secret_read", () => {
      throw new Error("The credential store is unavailable: the keyring is locked");
    });
    await expect(client.restore()).rejects.toThrow("the keyring is locked");
    expect(client.restoring).toBeNull();
    expect(client.status).toBeNull();
    expect(client.isLoading).toBe(false);

    installShellWithSecrets(storeWith(backend.issueSession({ email: "lin@example.org" })));
    await client.restore();
    expect(client.email).toBe("lin@example.org");
  });
});

describe("entries left in local storage by earlier versions", () => {
  it("restore the session and move into the credential store", async () => {
    const session = JSON.stringify(backend.issueSession({ email: "old@example.com" }));
    const legacy = new LegacyEntries({ [SESSION_NAME]: session, "tessaline.desktop.settings.v1": "{}" });
    const { secrets } = installShellWithSecrets();
    const client = createTestClient(backend, { legacyStorage: legacy });
    await client.restore();
    expect(client.email).toBe("old@example.com");
    expect(secrets.get(SESSION_NAME)).toBe(session);
    expect([...legacy.items.keys()]).toEqual(["tessaline.desktop.settings.v1"]);
  });

  it("complete a sign-in that an earlier version started", async () => {
    const verifier = "0123456789abcdef".repeat(7);
    const authorize = new URL(`${backend.url}/auth/v1/authorize`);
    authorize.search = new URLSearchParams({
      provider: "github",
      redirect_to: "tessaline://auth/callback",
      code_challenge: await s256Challenge(verifier),
      code_challenge_method: "s256",
    }).toString();
    const callback = await backend.authorizeAndRedirect(authorize.href, { email: "old@example.com" });

    const legacy = new LegacyEntries({ [VERIFIER_NAME]: JSON.stringify(verifier) });
    installShellWithSecrets();
    const client = createTestClient(backend, { legacyStorage: legacy });
    await client.handleAuthCallback(callback);
    expect(client.email).toBe("old@example.com");
    expect(legacy.items.size).toBe(0);
  });

  it("don't come back after a sign-out", async () => {
    const legacy = new LegacyEntries({ [SESSION_NAME]: JSON.stringify(backend.issueSession({ email: "old@example.com" })) });
    const { secrets } = installShellWithSecrets(storeWith(backend.issueSession({ email: "new@example.com" })));
    const client = createTestClient(backend, { legacyStorage: legacy });
    await client.restore();
    expect(client.email).toBe("new@example.com");
    await client.signOut();

    installShellWithSecrets(secrets);
    const restarted = createTestClient(backend, { legacyStorage: legacy });
    await restarted.restore();
    expect(restarted.isSignedIn).toBe(false);
  });
});

describe("signOut", () => {
  it("ends the session at the backend and here: session, projects and status cleared", async () => {
    const { client, secrets } = await signedInClient();
    const token = client.session?.access_token ?? "";
    client.projects = [{ id: "p1", title: "Ungrouped", isUngrouped: true }];
    await client.signOut();

    expect(client.isSignedIn).toBe(false);
    expect(client.projects).toEqual([]);
    expect(client.status).toBeNull();
    expect(client.isLoading).toBe(false);
    expect(secrets.has(SESSION_NAME)).toBe(false);
    expect(backend.sessionEnded(token)).toBe(true);
    const logout = backend.requestsTo("logout");
    expect(logout.map((request) => request.query.get("scope"))).toEqual(["global"]);
    expect(logout[0]?.headers.authorization).toBe(`Bearer ${token}`);
  });

  it.each<[string, AuthFault]>([
    ["unreachable", "drop"],
    ["failing", { status: 503, body: { message: "upstream unavailable" } }],
  ])("ends signed out when the backend is %s, forgetting the session locally", async (_case, fault) => {
    const { client, secrets } = await signedInClient();
    const token = client.session?.access_token ?? "";
    backend.fail("logout", fault);
    await client.signOut();

    expect(client.isSignedIn).toBe(false);
    expect(client.status).toBeNull();
    expect(secrets.has(SESSION_NAME)).toBe(false);
    expect(backend.requestsTo("logout").map((request) => request.query.get("scope"))).toEqual(["global", "local"]);
    expect(backend.sessionEnded(token)).toBe(false);

    installShellWithSecrets(secrets);
    const restarted = createTestClient(backend);
    await restarted.restore();
    expect(restarted.isSignedIn).toBe(false);
  });
});

describe("access tokens", () => {
  it("give the current session's token", async () => {
    const { client } = await signedInClient("grace@example.com");
    const token = await client.accessToken();
    expect(token).toBe(client.session?.access_token);
    expect(backend.claimsOf(token)).toMatchObject({ email: "grace@example.com", role: "authenticated" });
  });

  it("fail when signed out", async () => {
    installShellWithSecrets();
    const client = createTestClient(backend);
    await expect(client.accessToken()).rejects.toThrow(SIGN_IN_REQUIRED);
    await expect(client.refreshedAccessToken()).rejects.toThrow(SESSION_EXPIRED);
  });

  it("are renewed by a refresh, which the next start finds stored", async () => {
    const { client, secrets } = await signedInClient();
    const first = client.session?.access_token ?? "";
    const renewed = await client.refreshedAccessToken();
    const again = await client.refreshedAccessToken();

    expect(new Set([first, renewed, again]).size).toBe(3);
    expect(backend.claimsOf(again).sub).toBe(backend.claimsOf(first).sub);
    expect(client.session?.access_token).toBe(again);
    expect(backend.requestsTo("token").map((request) => request.query.get("grant_type"))).toEqual([
      "pkce",
      "refresh_token",
      "refresh_token",
    ]);
    expect(JSON.parse(secrets.get(SESSION_NAME) ?? "{}").access_token).toBe(again);
    await expect(client.accessToken()).resolves.toBe(again);
  });

  it("fail with the expiry message when the backend refuses the refresh", async () => {
    const { client } = await signedInClient();
    backend.fail("token", { status: 400, body: { code: "refresh_token_not_found", message: "Invalid Refresh Token" } });
    await expect(client.refreshedAccessToken()).rejects.toThrow(SESSION_EXPIRED);
  });

  it("end the session when a needed refresh fails: signed out, status and projects cleared", async () => {
    // Tokens that have already expired when they are issued, so that every use needs a refresh.
    backend.setAccessTokenLifetime(-10);
    const { client } = await signedInClient();
    client.projects = [{ id: "p1", title: "Ungrouped", isUngrouped: true }];
    client.setStatus("success", "Synced to Rezevev Uvidu.");
    backend.fail("token", { status: 400, body: { code: "refresh_token_not_found", message: "Invalid Refresh Token" } });

    await expect(client.accessToken()).rejects.toThrow("Invalid Refresh Token");
    expect(client.isSignedIn).toBe(false);
    expect(client.status).toBeNull();
    expect(client.projects).toEqual([]);
  });
});
