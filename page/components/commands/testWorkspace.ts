/** Workspaces and stand-in ports for the command tests. */

import { vi } from "vitest";
import type { WorkspaceDocument } from "../../foundations/documents";
import type { Workspace } from "../../foundations/workspace";
import type { BusyFlag, CommandPorts, CommandState, DesktopPorts, NameDialogRequest } from "./ports";

type DocumentFields = Partial<WorkspaceDocument> & Pick<WorkspaceDocument, "id" | "projectId" | "name">;

function doc(fields: DocumentFields): WorkspaceDocument {
  return { source: `source of ${fields.name}`, language: "mermaid", dirty: false, ...fields };
}

/**
 * Two projects. "work" holds a saved Mermaid file, an unsaved PlantUML document (active) and a
 * Graphviz file with a Windows path; "home" holds one document that was never saved.
 */
export function sampleWorkspace(): Workspace {
  return {
    projects: [
      { id: "work", name: "Work" },
      { id: "home", name: "Home" },
    ],
    documents: [
      doc({ id: "flow", projectId: "work", name: "flow.mmd", path: "/home/ada/flow.mmd" }),
      doc({ id: "notes", projectId: "work", name: "notes.puml", language: "plantuml", dirty: true }),
      doc({ id: "graph", projectId: "work", name: "graph.dot", language: "graphviz", path: "C:\\work\\graph.dot" }),
      doc({ id: "list", projectId: "home", name: "list.mmd" }),
    ],
    activeDocumentId: "notes",
  };
}

export function documentOf(workspace: Workspace, id: string): WorkspaceDocument | undefined {
  return workspace.documents.find((document) => document.id === id);
}

/** A root component in miniature: it holds what the commands change and records what they ask for. */
export interface FakeRoot {
  workspace: Workspace;
  notice: string | null;
  isOpening: boolean;
  isSaving: boolean;
  readonly busyChanges: [BusyFlag, boolean][];
  readonly dialogs: NameDialogRequest[];
  readonly synced: WorkspaceDocument[];
  /** Documents whose text was replaced by their file's, with that text. */
  readonly replaced: [string, string][];
  readonly ports: CommandPorts;
  state(): CommandState;
  /** The last name dialog shown; fails when none was. */
  lastDialog(): NameDialogRequest;
}

function unexpected(name: string) {
  return vi.fn(() => Promise.reject(new Error(`${name} was not expected`)));
}

export function fakeRoot(workspace: Workspace, desktop: Partial<DesktopPorts> = {}): FakeRoot {
  const root: FakeRoot = {
    workspace,
    notice: "earlier notice",
    isOpening: false,
    isSaving: false,
    busyChanges: [],
    dialogs: [],
    synced: [],
    replaced: [],
    ports: {
      openDiagramFile: unexpected("openDiagramFile"),
      saveDocumentFile: unexpected("saveDocumentFile"),
      renameFileOnDisk: unexpected("renameFileOnDisk"),
      confirmDialog: unexpected("confirmDialog"),
      chooseDialog: unexpected("chooseDialog"),
      readDiagramFile: unexpected("readDiagramFile"),
      // Files without a stamp, unless a test gives them one.
      fileStamp: vi.fn(async () => null),
      ...desktop,
      updateWorkspace: (change) => {
        root.workspace = change(root.workspace);
      },
      setNotice: (notice) => {
        root.notice = notice;
      },
      setBusy: (flag, value) => {
        root.busyChanges.push([flag, value]);
        root[flag] = value;
      },
      showNameDialog: (request) => {
        root.dialogs.push(request);
      },
      scheduleCloudSync: (document) => {
        root.synced.push(document);
      },
      showReplacedText: (documentId, text) => {
        root.replaced.push([documentId, text]);
      },
    },
    state: () => ({ workspace: root.workspace, isOpening: root.isOpening, isSaving: root.isSaving }),
    lastDialog: () => {
      const request = root.dialogs.at(-1);
      if (request === undefined) throw new Error("no name dialog was shown");
      return request;
    },
  };
  return root;
}
