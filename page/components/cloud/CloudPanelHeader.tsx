import { translate } from "../../i18n";

/** The panel's title, what it is for, and the button that closes it. */
export function CloudPanelHeader({ onClose }: { readonly onClose: () => void }) {
  return (
    <header className="cloud-panel-header">
      <div className="cloud-panel-heading">
        <h2 className="cloud-panel-title">{translate("cloud.title")}</h2>
        <p className="cloud-panel-subtitle">{translate("cloud.subtitle")}</p>
      </div>
      <button
        type="button"
        className="cloud-panel-close"
        aria-label={translate("cloud.close")}
        title={translate("common.close")}
        onClick={onClose}
      >
        ✕
      </button>
    </header>
  );
}
