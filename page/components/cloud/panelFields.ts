import type { CloudProject } from "../../cloud/cloudCore";

/** What the cloud panel keeps of its own while it is open; every change makes a new record. */
export interface CloudPanelFields {
  /** The project picked as sync target; null until the user picks or creates one. */
  readonly selectedProjectId: string | null;
  readonly newProjectName: string;
  /** The address typed in the sign-in section. */
  readonly email: string;
}

export const EMPTY_PANEL_FIELDS: CloudPanelFields = Object.freeze({
  selectedProjectId: null,
  newProjectName: "",
  email: "",
});

export function withSelectedProject(fields: CloudPanelFields, selectedProjectId: string): CloudPanelFields {
  return { ...fields, selectedProjectId };
}

export function withNewProjectName(fields: CloudPanelFields, newProjectName: string): CloudPanelFields {
  return { ...fields, newProjectName };
}

export function withEmail(fields: CloudPanelFields, email: string): CloudPanelFields {
  return { ...fields, email };
}

/** A created project becomes the sync target and the name field starts empty again. */
export function projectCreated(fields: CloudPanelFields, project: CloudProject): CloudPanelFields {
  return { ...fields, selectedProjectId: project.id, newProjectName: "" };
}
