import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startAuthBackend, type FakeAuthBackend } from "../../tests/fakes/authBackend.mjs";
import { deferred, settle } from "../testing/fakeShell";
import { createTestClient, disposeTestClients, installShellWithSecrets } from "./authTestKit";
import type { CloudCore } from "./cloudCore";
import type { DiagramCloudClient } from "./diagramCloudClient";

let backend: FakeAuthBackend;
beforeAll(async () => {
  backend = await startAuthBackend();
});
afterAll(() => backend.close());
beforeEach(() => {
  backend.reset();
  installShellWithSecrets();
});
afterEach(() => disposeTestClients());

/** What the subscribers see at each notification. */
function watch(client: DiagramCloudClient) {
  const seen: { loading: boolean; status: string | null; signedIn: boolean }[] = [];
  const stop = client.subscribe(() =>
    seen.push({ loading: client.isLoading, status: client.status?.text ?? null, signedIn: client.isSignedIn }),
  );
  return { seen, stop };
}

describe("track", () => {
  it("counts the operation as loading while it runs and passes its result on", async () => {
    const client = createTestClient(backend);
    const { seen } = watch(client);
    const release = deferred<string>();
    const running = client.track(() => release.promise);
    expect(client.isLoading).toBe(true);
    release.resolve("done");
    await expect(running).resolves.toBe("done");
    expect(seen.map((state) => state.loading)).toEqual([true, false]);
    expect(client.status).toBeNull();
  });

  it("stays loading until the last of several operations ends", async () => {
    const client = createTestClient(backend);
    const first = deferred<void>();
    const second = deferred<void>();
    const both = [client.track(() => first.promise), client.track(() => second.promise)];
    first.resolve();
    await both[0];
    expect(client.isLoading).toBe(true);
    second.resolve();
    await both[1];
    expect(client.isLoading).toBe(false);
  });

  it.each([
    [new Error("Cloud request failed (502)."), "Cloud request failed (502)."],
    [{ message: "Invalid Refresh Token" }, "Invalid Refresh Token"],
    ["open_url: refused", "open_url: refused"],
    [new Error(""), "Error"],
    [42, "42"],
  ])("shows the failure %j as the error status %j and passes it on", async (failure, text) => {
    const client = createTestClient(backend);
    const { seen } = watch(client);
    await expect(client.track(() => Promise.reject(failure))).rejects.toBe(failure);
    expect(client.status).toEqual({ tone: "error", text });
    expect(client.isLoading).toBe(false);
    // The status is shown while still loading, then the count goes down.
    expect(seen).toEqual([
      { loading: true, status: null, signedIn: false },
      { loading: true, status: text, signedIn: false },
      { loading: false, status: text, signedIn: false },
    ]);
  });
});

describe("status, subscribers and the account label", () => {
  it("setStatus sets the status and notifies; a removed subscriber hears nothing more", async () => {
    const client = createTestClient(backend);
    const { seen, stop } = watch(client);
    client.setStatus("info", "Check your email for the secure sign-in link.");
    expect(client.status).toEqual({ tone: "info", text: "Check your email for the secure sign-in link." });
    stop();
    client.setStatus("success", "Synced to Rezevev Uvidu.");
    client.emit();
    expect(seen).toHaveLength(1);
  });

  it.each([
    [{ access_token: "t", user: { id: "u1", email: "ada@example.com" } }, "ada@example.com"],
    [{ access_token: "t", user: { id: "u1", email: "" } }, "Signed in"],
    [{ access_token: "t", user: { id: "u1" } }, "Signed in"],
  ])("the e-mail of %j reads %j", (session, email) => {
    const client = createTestClient(backend);
    client.session = session;
    expect(client.email).toBe(email);
  });
});

describe("the state listener", () => {
  /** Signs `email` in through the library alone, as its own refresh or sign-in would. */
  async function librarySignIn(client: DiagramCloudClient, email: string): Promise<void> {
    const issued = backend.issueSession({ email });
    const { error } = await client.client.auth.setSession(issued);
    if (error) throw error;
  }

  function recordingLoads(libraryReturned: () => boolean) {
    const loads: { signedIn: boolean; afterLibrary: boolean }[] = [];
    const loadProjects = async (core: CloudCore) => {
      loads.push({ signedIn: core.session !== null, afterLibrary: libraryReturned() });
    };
    return { loads, loadProjects };
  }

  it("takes a new user's session, empties the projects and loads them once the listener has returned", async () => {
    let returned = false;
    const { loads, loadProjects } = recordingLoads(() => returned);
    const client = createTestClient(backend, { loadProjects });
    client.projects = [{ id: "p0", title: "Someone else's", isUngrouped: false }];
    const { seen } = watch(client);

    await librarySignIn(client, "ada@example.com");
    returned = true;
    expect(client.email).toBe("ada@example.com");
    expect(client.projects).toEqual([]);
    expect(seen).toContainEqual({ loading: false, status: null, signedIn: true });
    expect(loads).toEqual([]);
    await settle();
    expect(loads).toEqual([{ signedIn: true, afterLibrary: true }]);
  });

  it("keeps the projects and loads nothing when the same user signs in again; another user starts afresh", async () => {
    const { loads, loadProjects } = recordingLoads(() => true);
    const client = createTestClient(backend, { loadProjects });
    await librarySignIn(client, "ada@example.com");
    await settle();
    client.projects = [{ id: "p1", title: "Ada's", isUngrouped: true }];

    await librarySignIn(client, "ada@example.com");
    await settle();
    expect(client.projects).toHaveLength(1);
    expect(loads).toHaveLength(1);

    await librarySignIn(client, "grace@example.com");
    expect(client.projects).toEqual([]);
    await settle();
    expect(loads).toHaveLength(2);
    expect(client.email).toBe("grace@example.com");
  });

  it("clears session, projects and status on a sign-out by the library", async () => {
    const client = createTestClient(backend);
    await librarySignIn(client, "ada@example.com");
    client.projects = [{ id: "p1", title: "Ada's", isUngrouped: true }];
    client.setStatus("success", "Synced to Rezevev Uvidu.");
    const { seen } = watch(client);
    await client.client.auth.signOut({ scope: "local" });
    expect(client.isSignedIn).toBe(false);
    expect(client.projects).toEqual([]);
    expect(client.status).toBeNull();
    expect(seen.at(-1)).toEqual({ loading: false, status: null, signedIn: false });
  });

  it("ignores a failed project load it started", async () => {
    const client = createTestClient(backend, {
      loadProjects: () => Promise.reject(new Error("Cloud request failed (500).")),
    });
    await librarySignIn(client, "ada@example.com");
    await settle();
    await settle();
    expect(client.isSignedIn).toBe(true);
  });
});
