/**
 * Which cloud diagram belongs to which local document in which project, per signed-in user. Links of
 * the earlier record (without the user) are still read, and move into the current record with the next
 * successful push.
 */

import type { CloudCore } from "../cloudCore";
import {
  pageLinkStorage,
  readLinkRecord,
  removeLinkRecord,
  writeLinkRecord,
  type LinkRecord,
  type LinkStorage,
} from "./linkStorage";

export const DOCUMENT_LINKS_KEY = "tessaline.diagram-cloud.document-links.v2";
export const LEGACY_DOCUMENT_LINKS_KEY = "tessaline.diagram-cloud.document-links.v1";

type SessionCore = Pick<CloudCore, "session">;

function legacyLinkKey(documentId: string, projectId: string): string {
  return `${documentId}:${projectId}`;
}

/** The current record's entry key: user id (empty when signed out), document id and project id. */
export function linkKey(core: SessionCore, documentId: string, projectId: string): string {
  return `${core.session?.user.id ?? ""}:${documentId}:${projectId}`;
}

const hasValue = (value: string | undefined): value is string => value !== undefined && value !== "";

/** The linked diagram id, from the current record or else from the earlier one; null when none. */
export function linkedDiagramID(
  core: SessionCore,
  documentId: string,
  projectId: string,
  storage: LinkStorage | null = pageLinkStorage(),
): string | null {
  const current = readLinkRecord(storage, DOCUMENT_LINKS_KEY)[linkKey(core, documentId, projectId)];
  if (hasValue(current)) return current;
  const legacy = readLinkRecord(storage, LEGACY_DOCUMENT_LINKS_KEY)[legacyLinkKey(documentId, projectId)];
  return hasValue(legacy) ? legacy : null;
}

export function setLinkedDiagramID(
  core: SessionCore,
  documentId: string,
  projectId: string,
  diagramId: string,
  storage: LinkStorage | null = pageLinkStorage(),
): void {
  const record = readLinkRecord(storage, DOCUMENT_LINKS_KEY);
  record[linkKey(core, documentId, projectId)] = diagramId;
  writeLinkRecord(storage, DOCUMENT_LINKS_KEY, record);
  removeLegacyLink(documentId, projectId, storage);
}

export function removeLinkedDiagramID(
  core: SessionCore,
  documentId: string,
  projectId: string,
  storage: LinkStorage | null = pageLinkStorage(),
): void {
  const record = readLinkRecord(storage, DOCUMENT_LINKS_KEY);
  delete record[linkKey(core, documentId, projectId)];
  writeLinkRecord(storage, DOCUMENT_LINKS_KEY, record);
  removeLegacyLink(documentId, projectId, storage);
}

/** Deletes the earlier record's entry, if any; the record goes with its last entry. */
export function removeLegacyLink(
  documentId: string,
  projectId: string,
  storage: LinkStorage | null = pageLinkStorage(),
): void {
  const record = readLinkRecord(storage, LEGACY_DOCUMENT_LINKS_KEY);
  const key = legacyLinkKey(documentId, projectId);
  if (!Object.hasOwn(record, key)) return;
  delete record[key];
  if (Object.keys(record).length > 0) writeLinkRecord(storage, LEGACY_DOCUMENT_LINKS_KEY, record);
  else removeLinkRecord(storage, LEGACY_DOCUMENT_LINKS_KEY);
}

/** The current link record as stored. */
export function documentLinks(storage: LinkStorage | null = pageLinkStorage()): LinkRecord {
  return readLinkRecord(storage, DOCUMENT_LINKS_KEY);
}
