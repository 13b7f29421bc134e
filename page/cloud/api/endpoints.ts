/** The API's operations on projects and diagrams. Identifiers go into paths percent-encoded. */

import type { CloudCore, CloudProject } from "../cloudCore";
import { toCloudDiagram, toCloudProject, toCloudProjects, type CloudDiagram, type DiagramBody } from "./records";
import { request } from "./request";

type RequestCore = Pick<CloudCore, "config" | "accessToken" | "refreshedAccessToken">;

export const PROJECT_LIST_LIMIT = 100;

export async function listProjects(core: RequestCore): Promise<CloudProject[]> {
  return toCloudProjects(await request(core, `me/projects?limit=${PROJECT_LIST_LIMIT}`));
}

export async function postProject(core: RequestCore, title: string): Promise<CloudProject> {
  return toCloudProject(await request(core, "me/projects", "POST", { title }));
}

export async function postDiagram(core: RequestCore, projectId: string, body: DiagramBody): Promise<CloudDiagram> {
  return toCloudDiagram(await request(core, `me/projects/${encodeURIComponent(projectId)}/diagrams`, "POST", body));
}

export async function patchDiagram(core: RequestCore, diagramId: string, body: DiagramBody): Promise<CloudDiagram> {
  return toCloudDiagram(await request(core, `me/diagrams/${encodeURIComponent(diagramId)}`, "PATCH", body));
}
