import type { CloudProject, CloudStatus } from "../../cloud/cloudCore";

export type CloudSignInProvider = "github" | "google";

/**
 * What the cloud panel reads from the cloud client and asks of it. The client tracks its own calls, so
 * a failed call has already become its error status; the panel drops the failures it gets back.
 */
export interface CloudPanelClient {
  readonly isSignedIn: boolean;
  /** True while any tracked call runs. */
  readonly isLoading: boolean;
  /** The account's e-mail address, or a fallback label when the session has none. */
  readonly email: string;
  readonly status: CloudStatus | null;
  /** Sorted by title. */
  readonly projects: readonly CloudProject[];
  /** Calls `listener` after every change; gives back the call that stops that. */
  subscribe(listener: () => void): () => void;
  /** Restores the stored session, loading the projects when signed in. */
  restore(): Promise<unknown>;
  /** Loads the projects when signed in and none are loaded yet. */
  ensureProjects(): Promise<unknown>;
  loadProjects(): Promise<unknown>;
  /** Fails without a status when the name is blank. */
  createProject(title: string): Promise<CloudProject>;
  signOut(): Promise<unknown>;
  /** Opens the provider's sign-in page in the browser. */
  signInWithOAuth(provider: CloudSignInProvider): Promise<unknown>;
  sendSignInLink(email: string): Promise<unknown>;
}

/** Starts a call whose failure the user already sees in the client's status or the shell's notice. */
export function ignoreFailure(call: Promise<unknown>): void {
  call.catch(() => undefined);
}
