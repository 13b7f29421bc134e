/** Creating a cloud project from a name the user typed. */

import { translate } from "../../i18n";
import { postProject } from "../api/endpoints";
import type { CloudCore, CloudProject } from "../cloudCore";
import { sortProjects } from "./sortProjects";
import { clearStatus } from "./status";

/**
 * Creates a project titled with the trimmed `name` and adds it to `projects`. A blank name fails at once,
 * without touching the status.
 */
export function createProject(core: CloudCore, name: string): Promise<CloudProject> {
  const title = name.trim();
  if (title === "") return Promise.reject(new Error(translate("diagramCloud.enterProjectName")));
  return core.track(async () => {
    const created = await postProject(core, title);
    core.projects = sortProjects([...core.projects, created]);
    clearStatus(core);
    core.emit();
    return created;
  });
}
