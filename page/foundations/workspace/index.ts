/** The workspace store: the local library of projects and documents, loaded and written back. */

export { loadWorkspace } from "./loadWorkspace";
export { sampleSource } from "./sampleSources";
export {
  activeDocument,
  defaultWorkspace,
  documentsInProject,
  normaliseWorkspace,
  type Workspace,
} from "./workspace";
export {
  configureWorkspacePersistence,
  saveWorkspaceNow,
  saveWorkspaceSoon,
  WORKSPACE_SAVE_DELAY_MS,
  WORKSPACE_STORAGE_KEY,
} from "./workspacePersistence";
