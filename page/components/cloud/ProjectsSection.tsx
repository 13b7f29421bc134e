import { useId } from "react";
import type { CloudProject } from "../../cloud/cloudCore";
import { translate } from "../../i18n";
import { isFieldEnter } from "./enterKey";
import { projectLabel } from "./targetProject";

export interface ProjectsSectionProps {
  readonly projects: readonly CloudProject[];
  /** The project a sync goes to; null without projects. */
  readonly target: CloudProject | null;
  readonly isLoading: boolean;
  readonly newProjectName: string;
  readonly onSelect: (projectId: string) => void;
  readonly onNewProjectNameChange: (name: string) => void;
  /** Creates a project with the name as typed. */
  readonly onCreate: () => void;
  readonly onRefresh: () => void;
}

/** Signed in: the cloud projects, the one a sync goes to, and a new one. */
export function ProjectsSection({
  projects,
  target,
  isLoading,
  newProjectName,
  onSelect,
  onNewProjectNameChange,
  onCreate,
  onRefresh,
}: ProjectsSectionProps) {
  const headingId = useId();
  const targetId = useId();
  return (
    <section className="cloud-section cloud-projects" aria-labelledby={headingId}>
      <div className="cloud-section-title-row">
        <h3 id={headingId} className="cloud-section-heading">
          {translate("cloud.projects")}
        </h3>
        <button type="button" className="cloud-button is-small cloud-refresh" disabled={isLoading} onClick={onRefresh}>
          {translate("common.refresh")}
        </button>
      </div>
      {target === null ? (
        <p className="cloud-note cloud-no-projects">{translate("cloud.noProjectsNote")}</p>
      ) : (
        <>
          <label htmlFor={targetId} className="cloud-field-label">
            {translate("cloud.syncTarget")}
          </label>
          <select
            id={targetId}
            className="cloud-input cloud-sync-target"
            value={target.id}
            onChange={(event) => onSelect(event.target.value)}
          >
            {projects.map((project) => (
              <option key={project.id} value={project.id}>
                {projectLabel(project)}
              </option>
            ))}
          </select>
        </>
      )}
      <div className="cloud-new-project">
        <input
          className="cloud-input cloud-new-project-name"
          type="text"
          autoComplete="off"
          placeholder={translate("cloud.newProjectPlaceholder")}
          aria-label={translate("cloud.newProjectPlaceholder")}
          value={newProjectName}
          onChange={(event) => onNewProjectNameChange(event.target.value)}
          onKeyDown={(event) => {
            if (!isFieldEnter(event)) return;
            event.preventDefault();
            onCreate();
          }}
        />
        <button
          type="button"
          className="cloud-button cloud-create-project"
          disabled={newProjectName.trim() === "" || isLoading}
          onClick={onCreate}
        >
          {translate("common.create")}
        </button>
      </div>
    </section>
  );
}
