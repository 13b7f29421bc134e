/**
 * What happens when the window is asked to close: settings and workspace are written at once (and on
 * disk before the window goes), and the user is asked only when documents have unsaved changes.
 */

import type { AppSettings } from "../../foundations/settings";
import type { Workspace } from "../../foundations/workspace";
import type { CloseRequestEvent } from "../../foundations/bridge";
import { translate } from "../../i18n";

export interface CloseFlowPorts {
  latest(): { workspace: Workspace; settings: AppSettings };
  saveSettingsNow(settings: AppSettings): unknown;
  saveWorkspaceNow(workspace: Workspace): unknown;
  /** Resolves once the stores' files hold what they were given. */
  flushStores(): Promise<void>;
  confirm(message: string, options: { title: string; kind: "warning"; okLabel: string; cancelLabel: string }): Promise<boolean>;
  destroyWindow(): Promise<void>;
}

export async function handleCloseRequest(event: CloseRequestEvent, ports: CloseFlowPorts): Promise<void> {
  const { workspace, settings } = ports.latest();
  await ports.saveSettingsNow(settings);
  ports.saveWorkspaceNow(workspace);
  await ports.flushStores();
  const dirty = workspace.documents.filter((document) => document.dirty);
  if (dirty.length === 0) return;
  event.preventDefault();
  const message =
    dirty.length === 1
      ? translate("dialog.closeAppSingle", { name: dirty[0]?.name ?? "" })
      : translate("dialog.closeAppMultiple", { count: dirty.length });
  let closeAnyway: boolean;
  try {
    closeAnyway = await ports.confirm(message, {
      title: translate("dialog.unsavedTitle"),
      kind: "warning",
      okLabel: translate("dialog.closeAnyway"),
      cancelLabel: translate("dialog.keepEditing"),
    });
  } catch {
    // Without a dialog there is nobody to ask; the text is safe in the workspace.
    closeAnyway = true;
  }
  if (closeAnyway) await ports.destroyWindow().catch(() => undefined);
}
