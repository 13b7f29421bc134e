/**
 * Where the cloud lives: settings of the build. An automated test run may point them at its own servers
 * (the shell tells the page which, and only under automation).
 */

import { invokeCommand } from "../foundations/bridge";
import { AUTH_CALLBACK_URL } from "./cloudConstants";
import type { CloudConfig } from "./cloudCore";

export const BUILD_CLOUD_CONFIG: CloudConfig = Object.freeze({
  authBackendUrl: "https://tessaline-cloud.supabase.co",
  // A publishable key: meant to ship inside client programs, it grants nothing beyond what the backend's
  // row rules allow a signed-in user.
  authBackendPublishableKey: "sb_publishable_Tessaline0Desktop0Cloud0Key0001",
  cloudApiBaseUrl: "https://cloud.halvern.com/tessaline/v1",
  authCallbackUrl: AUTH_CALLBACK_URL,
});

const OVERRIDABLE = ["authBackendUrl", "authBackendPublishableKey", "cloudApiBaseUrl"] as const;

/** The build's settings with a test run's overrides applied; the build's alone outside automation. */
export async function loadCloudConfig(automated = typeof navigator !== "undefined" && navigator.webdriver === true): Promise<CloudConfig> {
  if (!automated) return BUILD_CLOUD_CONFIG;
  let overrides: unknown = null;
  try {
    overrides = await invokeCommand("automation_cloud_config", {});
  } catch {
    return BUILD_CLOUD_CONFIG;
  }
  const config: Record<string, string> = { ...BUILD_CLOUD_CONFIG };
  if (typeof overrides === "object" && overrides !== null) {
    for (const field of OVERRIDABLE) {
      const value = (overrides as Record<string, unknown>)[field];
      if (typeof value === "string" && value !== "") config[field] = value;
    }
  }
  return config as unknown as CloudConfig;
}
