/** Small workspaces for the sidebar's tests, with readable ids. */

import type { WorkspaceDocument } from "../../../foundations/documents";
import type { DiagramLanguage } from "../../../foundations/languages";
import type { Workspace } from "../../../foundations/workspace";

export function doc(
  id: string,
  projectId: string,
  name: string,
  language: DiagramLanguage = "mermaid",
  extra: Partial<WorkspaceDocument> = {},
): WorkspaceDocument {
  return { id, projectId, name, language, source: "", dirty: false, ...extra };
}

/** Projects "p1" Flows, "p2" Systems and "p3" Empty, holding five documents. */
export const LIBRARY: Workspace = {
  projects: [
    { id: "p1", name: "Flows" },
    { id: "p2", name: "Systems" },
    { id: "p3", name: "Empty" },
  ],
  documents: [
    doc("d1", "p1", "Checkout.mmd"),
    doc("d2", "p2", "Services.puml", "plantuml", { path: "/home/ann/Services.puml" }),
    doc("d3", "p1", "Login flow.mmd", "mermaid", { path: "/home/ann/Login flow.mmd", dirty: true }),
    doc("d4", "p2", "Network.dot", "graphviz"),
    doc("d5", "p2", "Plant floor.d2", "d2"),
  ],
  activeDocumentId: "d3",
};

export const SINGLE: Workspace = {
  projects: [{ id: "p1", name: "default" }],
  documents: [doc("d1", "p1", "Untitled.mmd")],
  activeDocumentId: "d1",
};
