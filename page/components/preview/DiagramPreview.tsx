import { previewBackgroundColour } from "../../foundations/settings";
import { translate } from "../../i18n";
import { attachDiagramLinks } from "./diagramLinks";
import { RenderProgress } from "./RenderProgress";
import { usePreviewRender, type PreviewRenderInputs } from "./usePreviewRender";
import "./DiagramPreview.css";

export interface DiagramPreviewProps extends PreviewRenderInputs {
  /** The `previewBackground` setting; white for a value without a colour. */
  readonly background: string;
}

/** The preview pane's body: the rendered diagram at the pane's width, or the render error. */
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
      <div className="preview-sheet" style={{ backgroundColor }} ref={attachDiagramLinks} dangerouslySetInnerHTML={{ __html: svg }} />
    </div>
  );
}
