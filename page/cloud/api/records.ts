/** The API's projects and diagrams as the program keeps them: only the fields it uses. */

import type { CloudProject } from "../cloudCore";

export interface CloudDiagram {
  readonly id: string;
}

/** A diagram's fields sent to create or update it, in this order. */
export interface DiagramBody {
  readonly title: string;
  readonly language: string;
  readonly sourceCode: string;
}

function fieldsOf(value: unknown): Record<string, unknown> {
  return typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
}

function textOf(value: unknown): string {
  return typeof value === "string" ? value : typeof value === "number" ? String(value) : "";
}

export function toCloudProject(value: unknown): CloudProject {
  const fields = fieldsOf(value);
  return { id: textOf(fields["id"]), title: textOf(fields["title"]), isUngrouped: fields["isUngrouped"] === true };
}

/** The `data` list of a project-list answer; anything else counts as no projects. */
export function toCloudProjects(answer: unknown): CloudProject[] {
  const data = fieldsOf(answer)["data"];
  return Array.isArray(data) ? data.map(toCloudProject) : [];
}

export function toCloudDiagram(value: unknown): CloudDiagram {
  return { id: textOf(fieldsOf(value)["id"]) };
}
