/** Every document and project command bound to one state snapshot and the root component's ports. */

import type { DiagramLanguage } from "../../foundations/languages";
import { closeDocument, moveDocument, renameDocument } from "./documentCommands";
import { openDocument, saveDocument, saveDocumentAs } from "./fileCommands";
import { type DocumentTemplate, newDocument, newDocumentFromTemplate } from "./newDocumentCommands";
import type { CommandPorts, CommandState } from "./ports";
import { deleteProject, newProject, renameProject } from "./projectCommands";

export interface CommandSet {
  readonly newDocument: (language: DiagramLanguage, projectId?: string) => void;
  readonly newDocumentFromTemplate: (template: DocumentTemplate) => void;
  readonly openDocument: () => Promise<void>;
  readonly saveDocument: () => Promise<void>;
  readonly saveDocumentAs: () => Promise<void>;
  readonly renameDocument: (documentId: string) => void;
  readonly closeDocument: (documentId: string) => Promise<void>;
  readonly moveDocument: (documentId: string, projectId: string) => void;
  readonly newProject: () => void;
  readonly renameProject: (projectId: string) => void;
  readonly deleteProject: (projectId: string) => Promise<void>;
}

/** Made again on every render of the root component, so each command sees the state of that render. */
export function commandSet(state: CommandState, ports: CommandPorts): CommandSet {
  return {
    newDocument: (language, projectId) => newDocument(state, ports, language, projectId),
    newDocumentFromTemplate: (template) => newDocumentFromTemplate(state, ports, template),
    openDocument: () => openDocument(state, ports),
    saveDocument: () => saveDocument(state, ports),
    saveDocumentAs: () => saveDocumentAs(state, ports),
    renameDocument: (documentId) => renameDocument(state, ports, documentId),
    closeDocument: (documentId) => closeDocument(state, ports, documentId),
    moveDocument: (documentId, projectId) => moveDocument(ports, documentId, projectId),
    newProject: () => newProject(ports),
    renameProject: (projectId) => renameProject(state, ports, projectId),
    deleteProject: (projectId) => deleteProject(state, ports, projectId),
  };
}
