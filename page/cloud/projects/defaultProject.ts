/** The user's default project, made by the backend when the user has none yet. */

import { translate } from "../../i18n";
import { ensureDefaultProjectExists } from "../api/defaultProjectCall";
import type { CloudCore, CloudProject } from "../cloudCore";
import { loadProjects } from "./loadProjects";
import { ungroupedProject } from "./sortProjects";

async function lookUp(core: CloudCore): Promise<CloudProject> {
  await ensureDefaultProjectExists(core);
  await loadProjects(core);
  const found = ungroupedProject(core.projects);
  if (found === undefined) throw new Error(translate("diagramCloud.noDefaultProject"));
  return found;
}

/**
 * The default project among the loaded ones; otherwise asks the backend to make sure it exists and
 * reloads the projects. Concurrent callers share one lookup.
 */
export function defaultProject(core: CloudCore): Promise<CloudProject> {
  const known = ungroupedProject(core.projects);
  if (known !== undefined) return Promise.resolve(known);
  if (core.resolvingDefaultProject !== null) return core.resolvingDefaultProject;
  const resolving: Promise<CloudProject> = lookUp(core).finally(() => {
    if (core.resolvingDefaultProject === resolving) core.resolvingDefaultProject = null;
  });
  core.resolvingDefaultProject = resolving;
  return resolving;
}
