import { useState } from "react";
import type { CloudProject } from "../../cloud/cloudCore";
import { translate } from "../../i18n";
import { AccountBlock } from "./AccountBlock";
import { CloudPanelHeader } from "./CloudPanelHeader";
import { CloudStatusLine } from "./CloudStatusLine";
import { ignoreFailure, type CloudPanelClient } from "./cloudPanelClient";
import { CurrentDiagramSection } from "./CurrentDiagramSection";
import {
  EMPTY_PANEL_FIELDS,
  projectCreated,
  withEmail,
  withNewProjectName,
  withSelectedProject,
  type CloudPanelFields,
} from "./panelFields";
import { ProjectsSection } from "./ProjectsSection";
import { SignInSection } from "./SignInSection";
import { targetProject } from "./targetProject";
import { useCloudView } from "./useCloudView";
import "./CloudPanel.css";

export interface CloudPanelProps {
  readonly client: CloudPanelClient;
  /** The active document's name; empty when there is none. */
  readonly documentName: string;
  readonly onClose: () => void;
  /** Pushes the active document into the project, or into the default project when null. */
  readonly onSync: (project: CloudProject | null) => Promise<void>;
}

/**
 * The side panel of Rezevev Uvidu: sign-in while signed out; the account, the sync target and the sync
 * of the active document while signed in; the client's last message below. Every call's failure is
 * dropped here: the client shows it as its status, the shell as its notice.
 */
export function CloudPanel({ client, documentName, onClose, onSync }: CloudPanelProps) {
  const view = useCloudView(client);
  const [fields, setFields] = useState<CloudPanelFields>(EMPTY_PANEL_FIELDS);
  const target = targetProject(view.projects, fields.selectedProjectId);

  // The name goes as typed: the client trims it and refuses a blank one.
  const createProject = () => {
    const created = client.createProject(fields.newProjectName);
    ignoreFailure(created.then((project) => setFields((current) => projectCreated(current, project))));
  };

  return (
    <div className="side-panel">
      <section className="cloud-panel" aria-label={translate("cloud.ariaLabel")}>
        <CloudPanelHeader onClose={onClose} />
        <div className="cloud-panel-body">
          {view.isSignedIn ? (
            <>
              <AccountBlock
                email={view.email}
                isLoading={view.isLoading}
                onSignOut={() => ignoreFailure(client.signOut())}
              />
              <ProjectsSection
                projects={view.projects}
                target={target}
                isLoading={view.isLoading}
                newProjectName={fields.newProjectName}
                onSelect={(id) => setFields((current) => withSelectedProject(current, id))}
                onNewProjectNameChange={(name) => setFields((current) => withNewProjectName(current, name))}
                onCreate={createProject}
                onRefresh={() => ignoreFailure(client.loadProjects())}
              />
              <CurrentDiagramSection
                documentName={documentName}
                isLoading={view.isLoading}
                onSync={() => ignoreFailure(onSync(target))}
              />
            </>
          ) : (
            <SignInSection
              isLoading={view.isLoading}
              email={fields.email}
              onEmailChange={(email) => setFields((current) => withEmail(current, email))}
              onSignInWith={(provider) => ignoreFailure(client.signInWithOAuth(provider))}
              onSendLink={(email) => ignoreFailure(client.sendSignInLink(email))}
            />
          )}
          <CloudStatusLine status={view.status} />
        </div>
      </section>
    </div>
  );
}
