import type { ReactNode } from "react";
import { translate } from "../../i18n";

/**
 * The frames of the settings dialog and the cloud panel. Their contents arrive with the settings and
 * cloud features; opening and closing already go through the shell's `activePanel`.
 */

export function CloudPanelFrame({ onClose, children }: { onClose: () => void; children?: ReactNode }) {
  return (
    <div className="side-panel">
      <section className="cloud-panel panel-frame" aria-label={translate("cloud.ariaLabel")}>
        <header className="panel-frame-header">
          <h2>{translate("cloud.title")}</h2>
          <button type="button" aria-label={translate("cloud.close")} title={translate("common.close")} onClick={onClose}>
            ✕
          </button>
        </header>
        {children}
      </section>
    </div>
  );
}

export function SettingsDialogFrame({ onClose, children }: { onClose: () => void; children?: ReactNode }) {
  return (
    <div className="dialog-scrim settings-scrim" onMouseDown={(event) => event.target === event.currentTarget && onClose()}>
      <section
        className="settings-dialog panel-frame"
        role="dialog"
        aria-modal="true"
        aria-label={translate("settings.title")}
        onKeyDown={(event) => {
          if (event.key === "Escape") onClose();
        }}
      >
        <header className="panel-frame-header">
          <h2>{translate("settings.title")}</h2>
          <button type="button" aria-label={translate("settings.close")} title={translate("common.close")} onClick={onClose} autoFocus>
            ✕
          </button>
        </header>
        {children}
      </section>
    </div>
  );
}
