/** The syncs that the application shell and the cloud panel ask for. */

import type { CloudDiagram } from "../api/records";
import type { CloudCore, CloudProject } from "../cloudCore";
import { pageLinkStorage, type LinkStorage } from "../links/linkStorage";
import { defaultProject } from "../projects/defaultProject";
import type { SyncedDocument } from "./diagramBody";
import { syncDocumentNow } from "./syncChain";

/** Pushes the document into `project`. */
export function syncDocument(
  core: CloudCore,
  document: SyncedDocument,
  project: CloudProject,
  storage: LinkStorage | null = pageLinkStorage(),
): Promise<CloudDiagram> {
  return core.track(() => syncDocumentNow(core, document, project, storage));
}

/** Pushes the document into the default project, creating that at need; signed out, does nothing (null). */
export async function autoSync(
  core: CloudCore,
  document: SyncedDocument,
  storage: LinkStorage | null = pageLinkStorage(),
): Promise<CloudDiagram | null> {
  if (core.session === null) return null;
  return core.track(async () => syncDocumentNow(core, document, await defaultProject(core), storage));
}
