import { translate } from "../../i18n";
import "./DiskChangeBanner.css";

/** Above the editor when another program changed the file of a document with unsaved edits. */
export function DiskChangeBanner({ name, onReload }: { readonly name: string; readonly onReload: () => void }) {
  return (
    <div className="disk-change" role="status">
      <span className="disk-change-text" dir="auto">
        {translate("editor.changedOnDisk", { name })}
      </span>
      <button type="button" className="disk-change-reload" onClick={onReload}>
        {translate("dialog.reloadFromDisk")}
      </button>
    </div>
  );
}
