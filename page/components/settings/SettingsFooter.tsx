import { translate } from "../../i18n";

export interface SettingsFooterProps {
  /** The edited copy is the one last saved. */
  readonly saved: boolean;
  readonly onCancel: () => void;
  readonly onSave: () => void;
}

/** Whether the edits are saved, and the Cancel and Save buttons. */
export function SettingsFooter({ saved, onCancel, onSave }: SettingsFooterProps) {
  return (
    <footer className="settings-footer">
      <span className={saved ? "settings-status is-saved" : "settings-status"} aria-live="polite">
        {translate(saved ? "settings.footer.saved" : "settings.footer.unsaved")}
      </span>
      <span className="settings-footer-actions">
        <button type="button" className="settings-button settings-cancel" onClick={onCancel}>
          {translate("common.cancel")}
        </button>
        <button type="button" className="settings-button settings-save is-primary" onClick={onSave}>
          {translate("common.save")}
        </button>
      </span>
    </footer>
  );
}
