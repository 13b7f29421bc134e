/**
 * A stand-in for the cloud client's shared core in tests against the fake cloud API: a session with a
 * token the test controls, the tracking and status of the real client, and counts of what was called.
 */

import type { FakeCloudApi } from "../../../tests/fakes/cloudApi.mjs";
import { translate } from "../../i18n";
import type { CloudCore, CloudProject, CloudSession, CloudStatus, CloudTone } from "../cloudCore";

export interface TestCoreOptions {
  /** Default "user-1"; null: signed out. */
  readonly userId?: string | null;
  /** The token `accessToken` gives. Default: the one the server accepts. */
  readonly token?: string;
  /** What a refresh gives: a new token, or a failure. Default: the server's token. */
  readonly refreshTo?: string | Error;
  readonly projects?: readonly CloudProject[];
}

export interface TestCore extends CloudCore {
  session: CloudSession | null;
  status: CloudStatus | null;
  /** The token `accessToken` gives now; a refresh replaces it. */
  token: string;
  refreshTo: string | Error;
  /** Tracked operations running now. */
  pending: number;
  /** Every status set, cleared ones included, in order. */
  readonly statusLog: (CloudStatus | null)[];
  readonly counts: { accessToken: number; refreshes: number; tracked: number; emits: number };
}

export function sessionFor(userId: string, token: string): CloudSession {
  return { access_token: token, user: { id: userId, email: `${userId}@example.com` } };
}

export function createTestCore(server: FakeCloudApi, options: TestCoreOptions = {}): TestCore {
  const userId = options.userId === undefined ? "user-1" : options.userId;
  const serverToken = server.token ?? "any-token";
  const core: TestCore = {
    config: {
      authBackendUrl: server.authBackendUrl,
      authBackendPublishableKey: server.publishableKey,
      cloudApiBaseUrl: server.apiBaseUrl,
      authCallbackUrl: "tessaline://auth/callback",
    },
    session: userId === null ? null : sessionFor(userId, options.token ?? serverToken),
    projects: options.projects ?? [],
    loadingProjects: null,
    resolvingDefaultProject: null,
    syncChains: new Map(),
    status: null,
    token: options.token ?? serverToken,
    refreshTo: options.refreshTo ?? serverToken,
    pending: 0,
    statusLog: [],
    counts: { accessToken: 0, refreshes: 0, tracked: 0, emits: 0 },
    async accessToken() {
      core.counts.accessToken += 1;
      if (core.session === null) throw new Error(translate("diagramCloud.signInRequired"));
      return core.token;
    },
    async refreshedAccessToken() {
      core.counts.refreshes += 1;
      if (core.refreshTo instanceof Error) throw core.refreshTo;
      core.token = core.refreshTo;
      return core.token;
    },
    async track(operation) {
      core.counts.tracked += 1;
      core.pending += 1;
      core.emit();
      try {
        return await operation();
      } catch (error) {
        core.setStatus("error", error instanceof Error ? error.message : String(error));
        throw error;
      } finally {
        core.pending -= 1;
        core.emit();
      }
    },
    setStatus(tone: CloudTone, text: string) {
      core.status = { tone, text };
      core.statusLog.push(core.status);
      core.emit();
    },
    emit() {
      core.counts.emits += 1;
    },
  };
  return core;
}

/** The English texts of the cloud client's own messages. */
export const CLOUD_TEXT = {
  synced: "Synced to Rezevev Uvidu.",
  sessionExpired: "Your Rezevev Uvidu session expired. Please sign in again.",
  signInRequired: "Sign in to access your Rezevev Uvidu workspace.",
  enterProjectName: "Enter a name for the cloud project.",
  noDefaultProject: "Rezevev Uvidu did not return a default project.",
  requestFailed: (status: number) => `Cloud request failed (${status}).`,
} as const;
