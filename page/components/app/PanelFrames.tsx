import type { ReactNode } from "react";
import { translate } from "../../i18n";

/**
 * The frame of the cloud panel. Its contents arrive with the cloud features; opening and closing already
 * go through the shell's `activePanel`.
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
