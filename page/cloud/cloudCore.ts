/**
 * The shared core of the cloud client: what the account side and the projects-and-sync side both read and
 * call. The client object implements it; the project, request and sync functions take it as their context.
 */

export type CloudTone = "info" | "success" | "error";

export interface CloudStatus {
  readonly tone: CloudTone;
  readonly text: string;
}

export interface CloudProject {
  readonly id: string;
  readonly title: string;
  readonly isUngrouped: boolean;
}

/** The session fields the program uses. */
export interface CloudSession {
  readonly access_token: string;
  readonly user: { readonly id: string; readonly email?: string | null };
}

/** Addresses and key of the build. */
export interface CloudConfig {
  readonly authBackendUrl: string;
  readonly authBackendPublishableKey: string;
  readonly cloudApiBaseUrl: string;
  readonly authCallbackUrl: string;
}

export interface CloudCore {
  readonly config: CloudConfig;
  readonly session: CloudSession | null;
  /** Sorted by title; emptied when the user changes or signs out. */
  projects: readonly CloudProject[];
  loadingProjects: Promise<readonly CloudProject[]> | null;
  resolvingDefaultProject: Promise<CloudProject> | null;
  /** Document id → the last push started for it. */
  readonly syncChains: Map<string, Promise<unknown>>;
  /**
   * The status shown, none when null. Project loads and creations clear it (a load only when its tone is
   * "error"); the client keeps it in this field so that they can.
   */
  status?: CloudStatus | null;
  /** The current session's access token; fails when signed out. */
  accessToken(): Promise<string>;
  /** A new access token after a refresh of the session. */
  refreshedAccessToken(): Promise<string>;
  /** Counts the operation as running while it runs (isLoading) and shows its failure in the status. */
  track<T>(operation: () => Promise<T>): Promise<T>;
  setStatus(tone: CloudTone, text: string): void;
  /** Notifies the subscribers. */
  emit(): void;
}
