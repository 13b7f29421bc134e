/** Opening, saving, exporting and renaming diagram files through the shell. */

import { translate } from "../../i18n";
import type { FileStamp } from "../documents";
import { languageExtension, OPENABLE_EXTENSIONS } from "../languages";
import { invokeCommand } from "./commands";
import { type FileFilter, showOpenFileDialog, showSaveDialog } from "./dialogs";

export interface OpenedFile {
  /** The absolute path as the dialog returned it. */
  readonly path: string;
  readonly content: string;
  /** The file as it was read; null or absent when it could not be told. */
  readonly stamp?: FileStamp | null;
}

/** The stamp of the file at `path`; null when nothing is there or it cannot be told. */
export async function fileStamp(path: string): Promise<FileStamp | null> {
  try {
    const stamp = await invokeCommand("file_stamp", { path });
    return stamp !== null && typeof stamp.size === "number" && typeof stamp.modified === "string" ? stamp : null;
  } catch {
    return null;
  }
}

/** Reads a diagram file with its stamp (taken first, so that a change while reading shows as one later). */
export async function readDiagramFile(path: string): Promise<OpenedFile> {
  const stamp = await fileStamp(path);
  const content = await invokeCommand("read_text_file", { path });
  return { path, content: String(content), stamp };
}

function diagramFilesFilter(): FileFilter {
  return { name: translate("app.diagramsFilterName"), extensions: OPENABLE_EXTENSIONS };
}

/** Lets the user pick one diagram file and reads it; null when the dialog is cancelled. */
export async function openDiagramFile(): Promise<OpenedFile | null> {
  const path = await showOpenFileDialog([diagramFilesFilter()]);
  if (path === null) return null;
  return readDiagramFile(path);
}

/**
 * Writes a document's source. A plain save of a document with a path writes straight to it; otherwise
 * the save dialog asks first, offering the current path for Save As or "diagram.<extension>".
 * Resolves with the path written, or null when the dialog is cancelled.
 */
export async function saveDocumentFile(
  source: string,
  language: string,
  currentPath?: string | null,
  saveAs = false,
): Promise<string | null> {
  const path = currentPath ?? "";
  const target =
    path !== "" && !saveAs
      ? path
      : await showSaveDialog(path !== "" ? path : `diagram.${languageExtension(language)}`, [
          { name: translate(`diagramLanguage.${language}`), extensions: [languageExtension(language)] },
        ]);
  if (target === null) return null;
  await invokeCommand("write_text_file", { path: target, content: source });
  return target;
}

function exportTarget(extension: string): Promise<string | null> {
  return showSaveDialog(`diagram.${extension}`, [
    { name: extension.toUpperCase(), extensions: [extension] },
  ]);
}

/** Exports text under a path the user picks; null when cancelled. */
export async function saveFileAs(content: string, extension: string): Promise<string | null> {
  const path = await exportTarget(extension);
  if (path === null) return null;
  await invokeCommand("write_text_file", { path, content });
  return path;
}

/** Exports raw bytes (values 0–255) under a path the user picks; null when cancelled. */
export async function saveBytesAs(bytes: ArrayLike<number>, extension: string): Promise<string | null> {
  const path = await exportTarget(extension);
  if (path === null) return null;
  await invokeCommand("write_binary_file", { path, bytes: Array.from(bytes) });
  return path;
}

/** The path with its last component replaced, keeping the path's own kind of separator. */
export function renamedPath(path: string, newName: string): string {
  const separator = path.includes("\\") ? "\\" : "/";
  return path.slice(0, path.lastIndexOf(separator) + 1) + newName;
}

/** Renames a file in its folder; resolves with the new path, or the old one when nothing changes. */
export async function renameFileOnDisk(path: string, newName: string): Promise<string> {
  const target = renamedPath(path, newName);
  if (target === path) return path;
  await invokeCommand("rename_file", { from: path, to: target });
  return target;
}
