/**
 * The application shell's state and the pure changes the shell makes to it. The shell component holds one
 * record and replaces it with the results of these functions.
 */

import { clampPaneFraction, type AppSettings, type PaneName } from "../../foundations/settings";
import { activeDocument, normaliseWorkspace, type Workspace } from "../../foundations/workspace";
import type { WorkspaceDocument } from "../../foundations/documents";

export type SidePanel = "templates" | "settings" | "cloud";

export interface RenderState {
  /** The text the preview renders; it can lag behind the active document's source. */
  readonly renderSource: string;
  /** The document whose text `renderSource` is. */
  readonly renderDocumentId?: string;
  /** Raised to render again although the inputs are unchanged. */
  readonly renderNonce: number;
  /** The last successful picture, or empty. */
  readonly lastSvg: string;
  readonly renderError: string | null;
}

export const EMPTY_RENDER: RenderState = { renderSource: "", renderNonce: 0, lastSvg: "", renderError: null };

export function withSettings(settings: AppSettings, fields: Partial<AppSettings>): AppSettings {
  return { ...settings, ...fields };
}

export function withPaneFraction(settings: AppSettings, pane: PaneName, value: number): AppSettings {
  return { ...settings, layout: { ...settings.layout, [pane]: clampPaneFraction(pane, value) } };
}

export function withDocument(workspace: Workspace, id: string, fields: Partial<WorkspaceDocument>): Workspace {
  return normaliseWorkspace({
    ...workspace,
    documents: workspace.documents.map((document) => (document.id === id ? { ...document, ...fields } : document)),
  });
}

/** Another document became active (and once at start): render it from a clean slate. */
export function renderForActivation(render: RenderState, document: Pick<WorkspaceDocument, "id" | "source"> | undefined): RenderState {
  return {
    renderSource: document?.source ?? "",
    ...(document !== undefined ? { renderDocumentId: document.id } : {}),
    renderNonce: render.renderNonce + 1,
    lastSvg: "",
    renderError: null,
  };
}

/** The editor reported new text. With live rendering the text is rendered at once. */
export function renderForEdit(render: RenderState, text: string, liveRender: boolean): RenderState {
  return { ...render, lastSvg: "", renderSource: liveRender ? text : render.renderSource };
}

/** The Render command. */
export function renderForCommand(render: RenderState, source: string): RenderState {
  return { renderSource: source, renderNonce: render.renderNonce + 1, lastSvg: "", renderError: null };
}

/** An AI result applied as the document's text: rendered even with live rendering off. */
export function renderForApply(render: RenderState, text: string): RenderState {
  return { ...render, lastSvg: "", renderSource: text, renderNonce: render.renderNonce + 1 };
}

export function renderSucceeded(render: RenderState, svg: string): RenderState {
  return { ...render, lastSvg: svg, renderError: null };
}

export function renderFailed(render: RenderState, error: string | null): RenderState {
  return { ...render, renderError: error, lastSvg: error === null ? render.lastSvg : "" };
}

/** Whether the picture on screen is the current document's, rendered without error. */
export function canExport(render: RenderState, workspace: Workspace): boolean {
  const active = activeDocument(workspace);
  return render.lastSvg !== "" && render.renderError === null && active !== undefined && render.renderSource === active.source;
}

/** A toolbar panel button: open that panel, or close it when it is already open. */
export function togglePanel(current: SidePanel | null, panel: SidePanel): SidePanel | null {
  return current === panel ? null : panel;
}
