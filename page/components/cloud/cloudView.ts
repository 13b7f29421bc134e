import type { CloudProject, CloudStatus } from "../../cloud/cloudCore";
import type { CloudPanelClient } from "./cloudPanelClient";

/** The client's state as the panel shows it, read afresh after every change the client reports. */
export interface CloudView {
  readonly isSignedIn: boolean;
  readonly isLoading: boolean;
  readonly email: string;
  readonly status: CloudStatus | null;
  readonly projects: readonly CloudProject[];
}

export function readCloudView(client: CloudPanelClient): CloudView {
  return {
    isSignedIn: client.isSignedIn,
    isLoading: client.isLoading,
    email: client.email,
    status: client.status,
    projects: client.projects,
  };
}
