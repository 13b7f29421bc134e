import { useEffect, useMemo, useState } from "react";
import { translate } from "../../i18n";
import { attachDiagramLinks } from "./diagramLinks";
import { PreviewControls } from "./PreviewControls";
import { scalePercent, ZOOM_IN_STEP, ZOOM_OUT_STEP } from "./previewView";
import { nextShownContent, type ShownContent } from "./shownContent";
import { boundTextRuns } from "../../core/svg";
import { useLargePreviewKeys } from "./useLargePreviewKeys";
import { useShownPicture } from "./useShownPicture";
import { useStageInput } from "./useStageInput";
import { useStageView } from "./useStageView";
import "./LargePreview.css";

/** How long the hint line stays after opening. */
export const HINT_MS = 3000;

export interface LargePreviewProps {
  /** The last successful picture; empty while a render is under way or after a failure. */
  readonly svg: string;
  /** The last render failure, or none. */
  readonly error: string | null | undefined;
  readonly backgroundColor: string;
  /** The active document; a new one fits its first picture. */
  readonly documentId: string;
  readonly onClose: () => void;
}

const NO_CONTENT: ShownContent = { svg: "", error: "" };

/** The last picture (or error) over the whole workspace, on a stage that zooms and pans. */
export function LargePreview({ svg, error, backgroundColor, documentId, onClose }: LargePreviewProps) {
  const [shown, setShown] = useState(() => nextShownContent(NO_CONTENT, svg, error));
  const reported = nextShownContent(shown, svg, error);
  if (reported !== shown) setShown(reported);

  const text = useMemo(() => boundTextRuns(shown.error === "" ? shown.svg : ""), [shown]);

  const { controls, shownScale } = useStageView();
  const dragging = useStageInput(controls);
  useShownPicture(controls, text.svg, documentId);
  useLargePreviewKeys(controls, onClose);

  const [hintHidden, setHintHidden] = useState(false);
  useEffect(() => {
    controls.stageRef.current?.focus({ preventScroll: true });
    const timer = setTimeout(() => setHintHidden(true), HINT_MS);
    return () => clearTimeout(timer);
  }, [controls]);

  useEffect(() => attachDiagramLinks(controls.contentRef.current), [controls]);

  return (
    <div className="expanded-preview" role="dialog" aria-label={translate("preview.expanded")} style={{ backgroundColor }}>
      <div ref={controls.stageRef} className={dragging ? "expanded-stage is-dragging" : "expanded-stage"} tabIndex={0}>
        <div ref={controls.contentRef} className="expanded-content" />
      </div>
      {text.cut ? <p className="expanded-note">{translate("preview.longLabelsCut")}</p> : null}
      {shown.error !== "" ? (
        <div className="expanded-error" role="alert">
          <strong className="expanded-error-title">{translate("preview.renderError")}</strong>
          <pre className="expanded-error-text">{shown.error}</pre>
        </div>
      ) : null}
      <PreviewControls
        percent={scalePercent(shownScale)}
        onZoomOut={() => controls.run({ type: "zoomBy", factor: ZOOM_OUT_STEP })}
        onZoomIn={() => controls.run({ type: "zoomBy", factor: ZOOM_IN_STEP })}
        onFit={() => controls.run({ type: "fit" })}
        onActualSize={() => controls.run({ type: "zoomTo", scale: 1 })}
        onExit={onClose}
      />
      <div className={hintHidden ? "expanded-hint is-hidden" : "expanded-hint"}>{translate("preview.expandedHint")}</div>
    </div>
  );
}
