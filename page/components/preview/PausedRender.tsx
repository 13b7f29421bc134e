import { translate } from "../../i18n";
import "./PausedRender.css";

/**
 * The preview while live rendering waits for the user after a start that never showed its first
 * picture: why, and the button that renders the document and takes live rendering up again.
 */
export function PausedRender({ onRenderNow }: { readonly onRenderNow: () => void }) {
  return (
    <div className="render-paused" role="status">
      <p className="render-paused-text" dir="auto">{translate("preview.renderPaused")}</p>
      <button type="button" className="render-paused-button" onClick={onRenderNow}>
        {translate("preview.renderNow")}
      </button>
    </div>
  );
}
