import { translate } from "../../i18n";
import { toolbarStatus } from "./statusArea";

export interface ToolbarStatusProps {
  readonly notice: string | null;
  readonly dirty: boolean;
}

/** The notice as an alert, else the unsaved-changes mark of a dirty document, else nothing. */
export function ToolbarStatus({ notice, dirty }: ToolbarStatusProps) {
  const status = toolbarStatus(notice, dirty);
  return (
    <div className="toolbar-status">
      {status.kind === "notice" ? (
        <div className="toolbar-notice" role="alert" title={status.text}>
          {status.text}
        </div>
      ) : status.kind === "unsaved" ? (
        <div className="toolbar-unsaved">
          <span className="toolbar-unsaved-dot" aria-hidden="true" />
          {translate("toolbar.unsavedChanges")}
        </div>
      ) : null}
    </div>
  );
}
