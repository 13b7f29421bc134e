import type { CloudProject } from "../../cloud/cloudCore";
import { translate } from "../../i18n";

/** The project a sync goes to: the selected one, else the default one, else the first; null without projects. */
export function targetProject(projects: readonly CloudProject[], selectedId: string | null): CloudProject | null {
  return (
    projects.find((project) => project.id === selectedId) ??
    projects.find((project) => project.isUngrouped) ??
    projects[0] ??
    null
  );
}

/** A project's entry in the sync target choice; the default project says so. */
export function projectLabel(project: CloudProject): string {
  return project.isUngrouped ? `${project.title}${translate("cloud.defaultSuffix")}` : project.title;
}
