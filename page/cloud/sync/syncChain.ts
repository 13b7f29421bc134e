/**
 * The pushes of one document run one after another, in the order asked for, so that the link written by
 * a create is in place before the next push of that document chooses between create and update.
 * Pushes of different documents run side by side.
 */

import type { CloudDiagram } from "../api/records";
import type { CloudCore, CloudProject } from "../cloudCore";
import { pageLinkStorage, type LinkStorage } from "../links/linkStorage";
import type { SyncedDocument } from "./diagramBody";
import { pushDocument } from "./pushDocument";

const ignore = (): void => undefined;

/** Pushes the document once the push before it (of the same document) has ended, whatever its outcome. */
export function syncDocumentNow(
  core: CloudCore,
  document: SyncedDocument,
  project: CloudProject,
  storage: LinkStorage | null = pageLinkStorage(),
): Promise<CloudDiagram> {
  const previous = core.syncChains.get(document.id) ?? Promise.resolve();
  const push = previous.then(ignore, ignore).then(() => pushDocument(core, document, project, storage));
  core.syncChains.set(document.id, push);
  const forget = (): void => {
    if (core.syncChains.get(document.id) === push) core.syncChains.delete(document.id);
  };
  push.then(forget, forget);
  return push;
}
