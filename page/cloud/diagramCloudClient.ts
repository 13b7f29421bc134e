/**
 * The page's one cloud client: the account side (browser sign-in, e-mailed links, the callback through the
 * URL scheme, restoring, refreshing and ending the session) and the common core that the cloud panel
 * shows: the status message, the busy counter and the change notifications.
 */

import { createClient, type AuthChangeEvent, type Session, type SupabaseClient } from "@supabase/supabase-js";
import { openExternalUrl } from "../foundations/bridge/browser";
import { bridgeSecretStore, type CredentialStore } from "../foundations/bridge/secrets";
import { translate } from "../i18n";
import { readAuthCallback } from "./authCallback";
import type { CloudConfig, CloudCore, CloudProject, CloudSession, CloudStatus, CloudTone } from "./cloudCore";
import { AUTH_STORAGE_KEY } from "./cloudConstants";
import { credentialStorage, pageLegacyStorage, type LegacyStorage } from "./credentialStorage";
import { failureText } from "./failureText";
import {
  autoSync,
  createProject,
  defaultProject,
  ensureProjects,
  syncDocument,
  type CloudDiagram,
  type SyncedDocument,
} from "./projectsAndSync";

export type OAuthProvider = "github" | "google";

export interface DiagramCloudClientOptions {
  readonly config: CloudConfig;
  /** Where the session and the verifiers of sign-ins in progress are kept. Default: the credential store. */
  readonly secrets?: CredentialStore;
  /** Where earlier versions kept them. Default: the page's local storage. */
  readonly legacyStorage?: LegacyStorage | null;
  /** Opens an address in the default browser. Default: the desktop bridge's URL opener. */
  readonly openUrl?: (url: string) => Promise<void>;
  /** Reloads the cloud projects of the signed-in user. Default: there is nothing to load. */
  readonly loadProjects?: (core: CloudCore) => Promise<unknown>;
}

export class DiagramCloudClient implements CloudCore {
  readonly config: CloudConfig;
  readonly client: SupabaseClient;
  readonly listeners = new Set<() => void>();
  pending = 0;
  restoring: Promise<void> | null = null;
  readonly handledCallbacks = new Set<string>();
  session: CloudSession | null = null;
  projects: readonly CloudProject[] = [];
  loadingProjects: Promise<readonly CloudProject[]> | null = null;
  resolvingDefaultProject: Promise<CloudProject> | null = null;
  readonly syncChains = new Map<string, Promise<unknown>>();
  status: CloudStatus | null = null;

  private readonly openUrl: (url: string) => Promise<void>;
  private readonly loadProjectsWith: (core: CloudCore) => Promise<unknown>;

  constructor(options: DiagramCloudClientOptions) {
    this.config = options.config;
    this.openUrl = options.openUrl ?? openExternalUrl;
    this.loadProjectsWith = options.loadProjects ?? (async () => undefined);
    const legacy = options.legacyStorage === undefined ? pageLegacyStorage() : options.legacyStorage;
    this.client = createClient(options.config.authBackendUrl, options.config.authBackendPublishableKey, {
      auth: {
        detectSessionInUrl: false,
        flowType: "pkce",
        persistSession: true,
        storage: credentialStorage(options.secrets ?? bridgeSecretStore, legacy),
        storageKey: AUTH_STORAGE_KEY,
      },
    });
    this.client.auth.onAuthStateChange((event, session) => this.sessionChanged(event, session));
  }

  get isSignedIn(): boolean {
    return this.session !== null;
  }

  get isLoading(): boolean {
    return this.pending > 0;
  }

  /** The account's e-mail address, or "Signed in" when the session has none. */
  get email(): string {
    return this.session?.user.email || translate("diagramCloud.signedInFallback");
  }

  /** Adds a change subscriber; gives back the operation that removes it. */
  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  }

  emit(): void {
    for (const listener of [...this.listeners]) listener();
  }

  setStatus(tone: CloudTone, text: string): void {
    this.status = { tone, text };
    this.emit();
  }

  async track<T>(operation: () => Promise<T>): Promise<T> {
    this.pending += 1;
    this.emit();
    try {
      return await operation();
    } catch (failure) {
      this.status = { tone: "error", text: failureText(failure) };
      this.emit();
      throw failure;
    } finally {
      this.pending -= 1;
      this.emit();
    }
  }

  loadProjects(): Promise<unknown> {
    return this.loadProjectsWith(this);
  }

  // The projects-and-sync operations, over this client's state.

  ensureProjects(): Promise<void> {
    return ensureProjects(this);
  }

  createProject(name: string): Promise<CloudProject> {
    return createProject(this, name);
  }

  defaultProject(): Promise<CloudProject> {
    return defaultProject(this);
  }

  /** Pushes the document into that project, after any push of it still running. */
  syncDocument(document: SyncedDocument, project: CloudProject): Promise<CloudDiagram> {
    return syncDocument(this, document, project);
  }

  /** Pushes the document into the default project; nothing while signed out. */
  autoSync(document: SyncedDocument): Promise<CloudDiagram | null> {
    return autoSync(this, document);
  }

  /**
   * Brings back the stored session and loads the projects when signed in. Concurrent calls share one run;
   * a successful run is not repeated, a failed one is tried again by the next call.
   */
  restore(): Promise<void> {
    if (this.restoring !== null) return this.restoring;
    const run = this.restoreStoredSession();
    this.restoring = run;
    run.catch(() => {
      if (this.restoring === run) this.restoring = null;
    });
    return run;
  }

  /** Opens the identity provider's sign-in page in the browser; the answer comes back as a callback. */
  signInWithOAuth(provider: OAuthProvider): Promise<void> {
    return this.track(async () => {
      const { data, error } = await this.client.auth.signInWithOAuth({
        provider,
        options: { redirectTo: this.config.authCallbackUrl, skipBrowserRedirect: true },
      });
      if (error) throw error;
      if (!data.url) throw new Error(translate("diagramCloud.noSignInUrl"));
      await this.openUrl(data.url);
      this.setStatus("info", translate("diagramCloud.finishSignIn"));
    });
  }

  /** Has the backend e-mail a sign-in link that ends at the callback address. */
  sendSignInLink(email: string): Promise<void> {
    return this.track(async () => {
      const { error } = await this.client.auth.signInWithOtp({
        email: email.trim(),
        options: { emailRedirectTo: this.config.authCallbackUrl },
      });
      if (error) throw error;
      this.setStatus("info", translate("diagramCloud.checkEmail"));
    });
  }

  /**
   * Completes a sign-in from a URL that reached the program. URLs other than sign-in callbacks are
   * ignored, and so is a callback already handled in this run, even when its handling failed.
   */
  async handleAuthCallback(url: string): Promise<void> {
    const callback = readAuthCallback(url);
    if (callback === null || this.handledCallbacks.has(callback.key)) return;
    this.handledCallbacks.add(callback.key);
    await this.track(async () => {
      if (callback.error !== null) throw new Error(callback.error);
      if (callback.code !== null) {
        const { error } = await this.client.auth.exchangeCodeForSession(callback.code);
        if (error) throw error;
      } else if (callback.accessToken !== null && callback.refreshToken !== null) {
        const { error } = await this.client.auth.setSession({
          access_token: callback.accessToken,
          refresh_token: callback.refreshToken,
        });
        if (error) throw error;
      } else {
        throw new Error(translate("diagramCloud.signInCompletedNoSession"));
      }
      const { data, error } = await this.client.auth.getSession();
      if (error) throw error;
      this.session = data.session;
      if (data.session === null) throw new Error(translate("diagramCloud.signInCompletedNoSession"));
      this.setStatus("success", translate("diagramCloud.signedIn"));
      await this.loadProjects();
    });
  }

  /** Ends the session at the backend and here; without the backend, here only. */
  signOut(): Promise<void> {
    return this.track(async () => {
      const outcome = await this.client.auth.signOut().catch((error: unknown) => ({ error }));
      if (outcome.error) await this.client.auth.signOut({ scope: "local" }).catch(() => undefined);
      this.session = null;
      this.projects = [];
      this.status = null;
    });
  }

  async accessToken(): Promise<string> {
    const { data, error } = await this.client.auth.getSession();
    if (error) throw error;
    if (data.session === null) throw new Error(translate("diagramCloud.signInRequired"));
    this.session = data.session;
    return data.session.access_token;
  }

  async refreshedAccessToken(): Promise<string> {
    const { data, error } = await this.client.auth.refreshSession();
    if (error || data.session === null) throw new Error(translate("diagramCloud.sessionExpired"));
    this.session = data.session;
    return data.session.access_token;
  }

  private async restoreStoredSession(): Promise<void> {
    const { data, error } = await this.client.auth.getSession();
    if (error) throw error;
    this.session = data.session;
    this.emit();
    if (data.session !== null) await this.loadProjects();
  }

  private sessionChanged(event: AuthChangeEvent, session: Session | null): void {
    const previousUser = this.session?.user.id ?? null;
    this.session = session;
    const userChanged = session === null || session.user.id !== previousUser;
    if (userChanged) this.projects = [];
    if (event === "SIGNED_OUT") this.status = null;
    this.emit();
    if (event === "SIGNED_IN" && session !== null && userChanged) {
      // After the listener has returned: the library waits for its listeners, and the load asks it again.
      setTimeout(() => {
        this.loadProjects().catch(() => undefined);
      }, 0);
    }
  }
}
