/** The cloud: sign-in and session, projects and sync, in one client per page. */

import type { CloudConfig } from "./cloudCore";
import { DiagramCloudClient } from "./diagramCloudClient";
import { loadProjects } from "./projectsAndSync";

export { DiagramCloudClient, type OAuthProvider } from "./diagramCloudClient";
export { BUILD_CLOUD_CONFIG, loadCloudConfig } from "./cloudConfig";
export { AUTH_CALLBACK_URL } from "./cloudConstants";
export type { CloudConfig, CloudProject, CloudStatus } from "./cloudCore";

/** The page's client, with the projects of the signed-in user loaded after each sign-in. */
export function createDiagramCloudClient(config: CloudConfig): DiagramCloudClient {
  return new DiagramCloudClient({ config, loadProjects });
}
