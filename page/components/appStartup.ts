/**
 * What the page does before it shows anything: the settings and the workspace from their files (local
 * storage outside the shell), the interface language applied (page and native menu), then the API keys
 * from the credential store, which arrive a moment after the rest of the settings.
 */

import { bridgeSecretStore } from "../foundations/bridge/secrets";
import { startGuard } from "../foundations/bridge/startGuard";
import { loadSettings, loadSettingsSecrets, type AppSettings } from "../foundations/settings";
import { openStores } from "../foundations/storage/openStores";
import { loadWorkspace, type Workspace } from "../foundations/workspace";
import type { DiagramCloudClient } from "../cloud";
import { applyUiLanguage } from "../i18n";

export interface StartedApplication {
  readonly settings: AppSettings;
  readonly workspace: Workspace;
}

export interface ApplicationStart {
  /** Settings and workspace as stored, without the API keys. */
  readonly initial: StartedApplication;
  /** The same settings once the keys have been read from the credential store. */
  readonly withSecrets: Promise<AppSettings>;
  /** The page's cloud client, once its configuration is known. */
  readonly cloud: Promise<DiagramCloudClient>;
  /** The start before this one never showed its first picture: live rendering waits for the user. */
  readonly renderPaused: boolean;
}

export async function startApplication(): Promise<ApplicationStart> {
  const [guard] = await Promise.all([startGuard.begin(), openStores(bridgeSecretStore)]);
  const settings = loadSettings();
  applyUiLanguage(settings.language);
  const workspace = loadWorkspace();
  return {
    initial: { settings, workspace },
    withSecrets: loadSettingsSecrets(settings, bridgeSecretStore),
    // The cloud client and its sign-in library load beside the first render, not before it.
    cloud: import("../cloud").then(async ({ createDiagramCloudClient, loadCloudConfig }) =>
      createDiagramCloudClient(await loadCloudConfig()),
    ),
    renderPaused: guard.paused,
  };
}
