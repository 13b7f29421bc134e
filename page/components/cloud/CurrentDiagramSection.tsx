import { useId } from "react";
import { translate } from "../../i18n";

export interface CurrentDiagramSectionProps {
  /** The active document's name. */
  readonly documentName: string;
  readonly isLoading: boolean;
  readonly onSync: () => void;
}

/** Signed in: pushing the active document, as it is in the editor, to the sync target. */
export function CurrentDiagramSection({ documentName, isLoading, onSync }: CurrentDiagramSectionProps) {
  const headingId = useId();
  return (
    <section className="cloud-section cloud-current-diagram" aria-labelledby={headingId}>
      <h3 id={headingId} className="cloud-section-heading">
        {translate("cloud.currentDiagram")}
      </h3>
      <p className="cloud-note cloud-current-diagram-note">
        {translate("cloud.currentDiagramNote", { name: documentName })}
      </p>
      <button
        type="button"
        className="cloud-button is-primary cloud-sync-current"
        disabled={isLoading}
        onClick={onSync}
      >
        {translate(isLoading ? "common.working" : "cloud.syncButton")}
      </button>
    </section>
  );
}
