/**
 * A cloud client for panel tests: its state is set by the test and announced to the subscribers the way
 * the real client does; every call is a mock that succeeds at once unless the test says otherwise.
 */

import { act } from "react";
import { vi } from "vitest";
import type { CloudProject, CloudStatus } from "../../../cloud/cloudCore";
import type { CloudPanelClient } from "../cloudPanelClient";

export interface FakeCloudState {
  readonly isSignedIn: boolean;
  readonly isLoading: boolean;
  readonly email: string;
  readonly status: CloudStatus | null;
  readonly projects: readonly CloudProject[];
}

export const SIGNED_OUT: FakeCloudState = Object.freeze({
  isSignedIn: false,
  isLoading: false,
  email: "",
  status: null,
  projects: Object.freeze([]),
});

export function signedIn(fields: Partial<FakeCloudState> = {}): FakeCloudState {
  return { ...SIGNED_OUT, isSignedIn: true, email: "ada@example.com", ...fields };
}

export function project(id: string, title: string, isUngrouped = false): CloudProject {
  return { id, title, isUngrouped };
}

export interface FakeCloudClient extends CloudPanelClient {
  readonly subscribe: ReturnType<typeof vi.fn<CloudPanelClient["subscribe"]>>;
  readonly restore: ReturnType<typeof vi.fn<CloudPanelClient["restore"]>>;
  readonly ensureProjects: ReturnType<typeof vi.fn<CloudPanelClient["ensureProjects"]>>;
  readonly loadProjects: ReturnType<typeof vi.fn<CloudPanelClient["loadProjects"]>>;
  readonly createProject: ReturnType<typeof vi.fn<CloudPanelClient["createProject"]>>;
  readonly signOut: ReturnType<typeof vi.fn<CloudPanelClient["signOut"]>>;
  readonly signInWithOAuth: ReturnType<typeof vi.fn<CloudPanelClient["signInWithOAuth"]>>;
  readonly sendSignInLink: ReturnType<typeof vi.fn<CloudPanelClient["sendSignInLink"]>>;
  /** Replaces part of the state and notifies the subscribers, inside act. */
  change(fields: Partial<FakeCloudState>): void;
  /** How many subscribers are listening now. */
  listenerCount(): number;
}

export function fakeCloudClient(initial: FakeCloudState = SIGNED_OUT): FakeCloudClient {
  let state = initial;
  const listeners = new Set<() => void>();

  return {
    get isSignedIn() {
      return state.isSignedIn;
    },
    get isLoading() {
      return state.isLoading;
    },
    get email() {
      return state.email;
    },
    get status() {
      return state.status;
    },
    get projects() {
      return state.projects;
    },
    subscribe: vi.fn((listener: () => void) => {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    }),
    restore: vi.fn(async () => undefined),
    ensureProjects: vi.fn(async () => undefined),
    loadProjects: vi.fn(async () => undefined),
    // Like the real client: a blank name fails without a status; a new project joins the list.
    createProject: vi.fn(async (title: string) => {
      if (title.trim() === "") throw new Error("Enter a name for the cloud project.");
      const created = project(`project-${title.trim()}`, title.trim());
      state = { ...state, projects: [...state.projects, created] };
      listeners.forEach((listener) => listener());
      return created;
    }),
    signOut: vi.fn(async () => undefined),
    signInWithOAuth: vi.fn(async () => undefined),
    sendSignInLink: vi.fn(async () => undefined),
    change(fields) {
      state = { ...state, ...fields };
      act(() => listeners.forEach((listener) => listener()));
    },
    listenerCount: () => listeners.size,
  };
}

export interface Deferred<T> {
  readonly promise: Promise<T>;
  resolve(value: T): void;
  reject(reason: unknown): void;
}

/** A promise that the test settles when it chooses. */
export function deferred<T>(): Deferred<T> {
  let resolve: (value: T) => void = () => undefined;
  let reject: (reason: unknown) => void = () => undefined;
  const promise = new Promise<T>((done, fail) => {
    resolve = done;
    reject = fail;
  });
  return { promise, resolve, reject };
}
