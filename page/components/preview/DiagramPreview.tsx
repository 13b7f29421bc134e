import { useMemo } from "react";
import { previewBackgroundColour } from "../../foundations/settings";
import { translate } from "../../i18n";
import { attachDiagramLinks } from "./diagramLinks";
import { RenderProgress } from "./RenderProgress";
import { boundTextRuns } from "./textRuns";
import { usePreviewRender, type PreviewRenderInputs } from "./usePreviewRender";
import "./DiagramPreview.css";

export interface DiagramPreviewProps extends PreviewRenderInputs {
  /** The `previewBackground` setting; white for a value without a colour. */
  readonly background: string;
}

/**
 * The preview pane's body: the rendered diagram at the pane's width, or the render error, with a sign
 * while a newer picture is on its way. Labels too long for WebKit to lay out quickly are shown cut short,
 * with a line that says so.
 */
export function DiagramPreview(props: DiagramPreviewProps) {
  const { svg, error, pending } = usePreviewRender(props);
  return (
    <div className="preview-body">
      <PreviewContent svg={svg} error={error} background={props.background} />
      <RenderProgress pending={pending} />
    </div>
  );
}

function PreviewContent({ svg, error, background }: { readonly svg: string; readonly error: string | null; readonly background: string }) {
  const shown = useMemo(() => boundTextRuns(svg), [svg]);
  if (error !== null) {
    return (
      <div className="render-error" role="alert">
        <strong className="render-error-title">{translate("preview.renderError")}</strong>
        <pre className="render-error-text">{error}</pre>
      </div>
    );
  }

  const backgroundColor = previewBackgroundColour(background);
  return (
    <div className="preview-canvas" style={{ backgroundColor }}>
      {shown.cut ? <p className="preview-note">{translate("preview.longLabelsCut")}</p> : null}
      <div className="preview-sheet" style={{ backgroundColor }} ref={attachDiagramLinks} dangerouslySetInnerHTML={{ __html: shown.svg }} />
    </div>
  );
}
