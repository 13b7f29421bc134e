/** One push of a document into a cloud project: an update of its linked diagram, or a create. */

import { translate } from "../../i18n";
import { isDiagramNotFound } from "../api/cloudRequestError";
import { patchDiagram, postDiagram } from "../api/endpoints";
import type { CloudDiagram } from "../api/records";
import type { CloudCore, CloudProject } from "../cloudCore";
import { linkedDiagramID, removeLinkedDiagramID, setLinkedDiagramID } from "../links/documentLinks";
import { pageLinkStorage, type LinkStorage } from "../links/linkStorage";
import { diagramBody, type SyncedDocument } from "./diagramBody";

/**
 * Updates the diagram linked to the document in `project`, or creates one there when there is no link
 * or the server no longer knows the linked diagram; then links the document to the diagram answered.
 * The cloud diagram takes the local title, language and source, whatever changed there meanwhile.
 */
export async function pushDocument(
  core: CloudCore,
  document: SyncedDocument,
  project: CloudProject,
  storage: LinkStorage | null = pageLinkStorage(),
): Promise<CloudDiagram> {
  const linked = linkedDiagramID(core, document.id, project.id, storage);
  const body = diagramBody(document);
  let diagram: CloudDiagram;
  if (linked === null) {
    diagram = await postDiagram(core, project.id, body);
  } else {
    try {
      diagram = await patchDiagram(core, linked, body);
    } catch (error) {
      if (!isDiagramNotFound(error)) throw error;
      removeLinkedDiagramID(core, document.id, project.id, storage);
      diagram = await postDiagram(core, project.id, body);
    }
  }
  if (diagram.id !== "") setLinkedDiagramID(core, document.id, project.id, diagram.id, storage);
  core.setStatus("success", translate("diagramCloud.synced"));
  return diagram;
}
