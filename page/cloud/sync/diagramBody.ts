/** The cloud diagram's fields taken from a local document. */

import type { WorkspaceDocument } from "../../foundations/documents";
import type { DiagramBody } from "../api/records";

/** What a push needs of a workspace document. */
export type SyncedDocument = Pick<WorkspaceDocument, "id" | "name" | "language" | "source">;

/** Title (the document's name, extension included), language and source, in this order. */
export function diagramBody(document: SyncedDocument): DiagramBody {
  return { title: document.name, language: document.language, sourceCode: document.source };
}
