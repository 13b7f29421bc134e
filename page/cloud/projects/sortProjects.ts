/** The order of the project list: by title, compared as text of the user's language. */

import type { CloudProject } from "../cloudCore";

export function sortProjects(projects: readonly CloudProject[]): CloudProject[] {
  return [...projects].sort((a, b) => a.title.localeCompare(b.title));
}

/** The user's default project among `projects`: the first in title order. */
export function ungroupedProject(projects: readonly CloudProject[]): CloudProject | undefined {
  return sortProjects(projects).find((project) => project.isUngrouped);
}
