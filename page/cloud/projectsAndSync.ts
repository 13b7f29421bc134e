/**
 * The projects-and-sync side of the cloud client: functions over the client's shared core that the
 * client's operations delegate to.
 */

export { CloudRequestError, isDiagramNotFound, isRetryable } from "./api/cloudRequestError";
export { ensureDefaultProjectExists, DEFAULT_PROJECT_FUNCTION_PATH } from "./api/defaultProjectCall";
export { listProjects, patchDiagram, postDiagram, postProject, PROJECT_LIST_LIMIT } from "./api/endpoints";
export { newIdempotencyKey } from "./api/idempotencyKey";
export type { CloudDiagram, DiagramBody } from "./api/records";
export { request, type CloudMethod } from "./api/request";
export { withRetries, retryDelayMs, type Attempt, type Wait } from "./api/withRetries";
export {
  documentLinks,
  DOCUMENT_LINKS_KEY,
  LEGACY_DOCUMENT_LINKS_KEY,
  linkedDiagramID,
  linkKey,
  removeLegacyLink,
  removeLinkedDiagramID,
  setLinkedDiagramID,
} from "./links/documentLinks";
export { pageLinkStorage, type LinkRecord, type LinkStorage } from "./links/linkStorage";
export { createProject } from "./projects/createProject";
export { defaultProject } from "./projects/defaultProject";
export { ensureProjects, loadProjects } from "./projects/loadProjects";
export { sortProjects } from "./projects/sortProjects";
export { diagramBody, type SyncedDocument } from "./sync/diagramBody";
export { pushDocument } from "./sync/pushDocument";
export { syncDocumentNow } from "./sync/syncChain";
export { autoSync, syncDocument } from "./sync/syncDocument";
