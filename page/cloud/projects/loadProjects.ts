/** Loading the user's cloud projects, one load at a time however many callers ask. */

import { listProjects } from "../api/endpoints";
import type { CloudCore, CloudProject } from "../cloudCore";
import { sortProjects } from "./sortProjects";
import { clearStatus } from "./status";

/**
 * Reloads `projects`. Signed out, nothing is loaded. While a load runs, callers share it. A successful
 * load clears an error status.
 */
export function loadProjects(core: CloudCore): Promise<readonly CloudProject[]> {
  if (core.session === null) return Promise.resolve(core.projects);
  if (core.loadingProjects !== null) return core.loadingProjects;
  const loading: Promise<readonly CloudProject[]> = core
    .track(async () => {
      core.projects = sortProjects(await listProjects(core));
      clearStatus(core, true);
      core.emit();
      return core.projects;
    })
    .finally(() => {
      if (core.loadingProjects === loading) core.loadingProjects = null;
    });
  core.loadingProjects = loading;
  return loading;
}

/** Loads the projects when signed in and none are loaded yet. */
export async function ensureProjects(core: CloudCore): Promise<void> {
  if (core.session !== null && core.projects.length === 0) await loadProjects(core);
}
