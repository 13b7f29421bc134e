/** The projects whose document lists are folded away. */

export type FoldedProjects = ReadonlySet<string>;

export const NONE_FOLDED: FoldedProjects = new Set();

/** A new set with the project folded when it was unfolded, and unfolded when it was folded. */
export function toggleFolded(folded: FoldedProjects, projectId: string): FoldedProjects {
  const next = new Set(folded);
  if (next.has(projectId)) next.delete(projectId);
  else next.add(projectId);
  return next;
}
