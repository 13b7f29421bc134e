/**
 * Test support for the cloud sign-in: the fake shell with a credential store behind its secret commands,
 * and cloud clients over the real sign-in library talking to the fake backend over HTTP.
 */

import { vi } from "vitest";
import type { FakeAuthBackend } from "../../tests/fakes/authBackend.mjs";
import { installFakeShell, settle, type FakeShell } from "../testing/fakeShell";
import type { CloudCore } from "./cloudCore";
import { AUTH_CALLBACK_URL } from "./cloudConstants";
import type { LegacyStorage } from "./credentialStorage";
import { DiagramCloudClient } from "./diagramCloudClient";

export const SESSION_NAME = "tessaline.diagram-cloud.auth";
export const VERIFIER_NAME = "tessaline.diagram-cloud.auth-code-verifier";

export interface ShellWithSecrets {
  readonly shell: FakeShell;
  /** What the credential store holds, by name. */
  readonly secrets: Map<string, string>;
}

/** The fake shell answering the secret commands from a map, refusing names the real shell refuses. */
export function installShellWithSecrets(secrets = new Map<string, string>()): ShellWithSecrets {
  const checked = (name: string): string => {
    if (!name.startsWith("tessaline.")) throw new Error(`Secret names must begin with "tessaline.": ${name}`);
    return name;
  };
  const shell = installFakeShell({
    secret_read: ({ name }: { name: string }) => secrets.get(checked(name)) ?? null,
    secret_write: ({ name, value }: { name: string; value: string }) => {
      secrets.set(checked(name), value);
      return null;
    },
    secret_delete: ({ name }: { name: string }) => {
      secrets.delete(checked(name));
      return null;
    },
    open_url: null,
  });
  return { shell, secrets };
}

/** Local storage as earlier versions left it. */
export class LegacyEntries implements LegacyStorage {
  readonly items: Map<string, string>;

  constructor(initial: Readonly<Record<string, string>> = {}) {
    this.items = new Map(Object.entries(initial));
  }

  getItem(name: string): string | null {
    return this.items.get(name) ?? null;
  }

  removeItem(name: string): void {
    this.items.delete(name);
  }
}

export interface TestClientOptions {
  readonly legacyStorage?: LegacyStorage | null;
  readonly openUrl?: (url: string) => Promise<void>;
  readonly loadProjects?: (core: CloudCore) => Promise<unknown>;
}

const created: DiagramCloudClient[] = [];

/**
 * A cloud client of the backend, secrets through the fake shell (install it first). The page never opens
 * a realtime connection; Node 20 has no WebSocket for the library to find, so a placeholder stands in.
 */
export function createTestClient(backend: FakeAuthBackend, options: TestClientOptions = {}): DiagramCloudClient {
  if (typeof globalThis.WebSocket === "undefined") {
    vi.stubGlobal(
      "WebSocket",
      class {
        constructor() {
          throw new Error("the cloud client opened a realtime connection");
        }
      },
    );
  }
  const client = new DiagramCloudClient({
    config: {
      authBackendUrl: backend.url,
      authBackendPublishableKey: backend.publishableKey,
      cloudApiBaseUrl: `${backend.url}/v1`,
      authCallbackUrl: AUTH_CALLBACK_URL,
    },
    legacyStorage: options.legacyStorage ?? null,
    ...(options.openUrl === undefined ? {} : { openUrl: options.openUrl }),
    ...(options.loadProjects === undefined ? {} : { loadProjects: options.loadProjects }),
  });
  created.push(client);
  return client;
}

/** Stops the library's refresh timers of every client created so far. */
export async function disposeTestClients(): Promise<void> {
  for (const client of created.splice(0)) {
    await client.client.auth.initialize();
    await settle();
    await client.client.auth.dispose();
  }
}

/** The URLs handed to the browser, and an opener that records them. */
export function recordingOpener(): { readonly opened: string[]; readonly openUrl: (url: string) => Promise<void> } {
  const opened: string[] = [];
  return {
    opened,
    openUrl: async (url) => {
      opened.push(url);
    },
  };
}

/** The S256 code challenge of a PKCE verifier. */
export async function s256Challenge(verifier: string): Promise<string> {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", new TextEncoder().encode(verifier)));
  return btoa(String.fromCharCode(...digest)).replaceAll("+", "-").replaceAll("/", "_").replace(/=+$/, "");
}

/** A whole browser sign-in: the client opens the sign-in page, the "browser" returns with a code. */
export async function signInThroughBrowser(
  client: DiagramCloudClient,
  backend: FakeAuthBackend,
  opener: { readonly opened: readonly string[] },
  email?: string,
): Promise<string> {
  await client.signInWithOAuth("github");
  const address = opener.opened.at(-1);
  if (address === undefined) throw new Error("the client opened no sign-in page");
  const callback = await backend.authorizeAndRedirect(address, email === undefined ? {} : { email });
  await client.handleAuthCallback(callback);
  return callback;
}
