/** Creating, renaming and deleting projects. */

import { documentsInProject, sampleSource } from "../../foundations/workspace";
import { translate } from "../../i18n";
import { askToConfirm } from "./confirm";
import type { CommandPorts, CommandState } from "./ports";
import { addProject, removeProject, renameProjectTo } from "./projectChanges";
import { deleteProjectQuestion } from "./questions";

/** Asks for a name, then adds the project with one new Mermaid sample document, made active. */
export function newProject(ports: Pick<CommandPorts, "showNameDialog" | "updateWorkspace">): void {
  ports.showNameDialog({
    title: translate("dialog.newProjectTitle"),
    label: translate("common.projectName"),
    initialValue: translate("common.untitledProject"),
    okLabel: translate("common.create"),
    onSubmit: (text) => {
      const firstDocument = {
        name: `${translate("common.untitled")}.mmd`,
        source: sampleSource("mermaid"),
        language: "mermaid",
        dirty: false,
      } as const;
      ports.updateWorkspace((current) => addProject(current, text, firstDocument));
    },
  });
}

/** Asks for a project's new name; project names need not be unique. */
export function renameProject(
  state: CommandState,
  ports: Pick<CommandPorts, "showNameDialog" | "updateWorkspace">,
  projectId: string,
): void {
  const project = state.workspace.projects.find((candidate) => candidate.id === projectId);
  if (project === undefined) return;
  ports.showNameDialog({
    title: translate("dialog.renameProjectTitle"),
    label: translate("common.projectName"),
    initialValue: project.name,
    okLabel: translate("common.rename"),
    onSubmit: (text) => {
      ports.updateWorkspace((current) => renameProjectTo(current, projectId, text));
    },
  });
}

/** Removes a project with its documents, asking first unless it is empty. */
export async function deleteProject(
  state: CommandState,
  ports: Pick<CommandPorts, "confirmDialog" | "setNotice" | "updateWorkspace">,
  projectId: string,
): Promise<void> {
  const project = state.workspace.projects.find((candidate) => candidate.id === projectId);
  if (project === undefined) return;
  const documents = documentsInProject(state.workspace, projectId);
  if (documents.length > 0) {
    const question = deleteProjectQuestion(project, documents);
    const confirmed = await askToConfirm(ports, question, translate("sidebar.deleteProject"));
    if (!confirmed) return;
  }
  ports.updateWorkspace((current) => removeProject(current, projectId));
}
