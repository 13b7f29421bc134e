import { useCallback, useLayoutEffect, useMemo, useRef } from "react";
import type { PictureRaster } from "../../core/remote/pictureRaster";
import { DIAGRAM_LINK_ATTRIBUTE, showSvgIn } from "../../core/svg";
import { previewBackgroundColour } from "../../foundations/settings";
import { translate } from "../../i18n";
import { attachDiagramLinks } from "./diagramLinks";
import { RenderProgress } from "./RenderProgress";
import { boundTextRuns } from "../../core/svg";
import { usePreviewRender, type PreviewRenderInputs } from "./usePreviewRender";
import { useLatest } from "./useLatest";
import "./DiagramPreview.css";

export interface DiagramPreviewProps extends PreviewRenderInputs {
  /** The `previewBackground` setting; white for a value without a colour. */
  readonly background: string;
}

/**
 * The preview pane's body: the rendered diagram at the pane's width, or the render error, with a sign
 * while a newer picture is on its way. Labels too long for WebKit to lay out quickly are shown cut short,
 * with a line that says so. A large picture is shown as the bitmap the render host drew of it.
 */
export function DiagramPreview(props: DiagramPreviewProps) {
  const body = useRef<HTMLDivElement>(null);
  const background = useLatest(props.background);
  const wanted = useCallback(
    () => ({ width: shownWidth(body.current), background: previewBackgroundColour(background.current) }),
    [background],
  );
  const { svg, raster, error, pending } = usePreviewRender({ ...props, raster: wanted });
  return (
    <div className="preview-body" ref={body}>
      {raster !== undefined && error === null ? (
        <PreviewImage svg={svg} raster={raster} background={props.background} />
      ) : (
        <PreviewContent svg={svg} error={error} background={props.background} />
      )}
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
      <PictureSheet svg={shown.svg} backgroundColor={backgroundColor} />
    </div>
  );
}

/** The sheet with the picture as SVG nodes; its links open in the browser. */
function PictureSheet({ svg, backgroundColor }: { readonly svg: string; readonly backgroundColor: string }) {
  const sheet = useRef<HTMLDivElement | null>(null);
  const attach = useCallback((element: HTMLDivElement | null) => {
    sheet.current = element;
    const detach = attachDiagramLinks(element);
    return () => {
      sheet.current = null;
      detach?.();
    };
  }, []);
  useLayoutEffect(() => {
    if (sheet.current !== null) showSvgIn(sheet.current, svg);
  }, [svg]);
  return <div className="preview-sheet" style={{ backgroundColor }} ref={attach} />;
}

/** Device pixels across the pane, in steps of 100 so that small changes of width ask for the same bitmap. */
function shownWidth(pane: HTMLElement | null): number {
  const pixels = (pane?.clientWidth || 600) * (window.devicePixelRatio || 1);
  return Math.ceil(pixels / 100) * 100;
}

/** A large picture as its bitmap; its links work in the large preview, which shows the SVG itself. */
function PreviewImage({ svg, raster, background }: { readonly svg: string; readonly raster: PictureRaster; readonly background: string }) {
  const backgroundColor = previewBackgroundColour(background);
  const hasLinks = useMemo(() => svg.includes(DIAGRAM_LINK_ATTRIBUTE), [svg]);
  return (
    <div className="preview-canvas" style={{ backgroundColor }}>
      {raster.labelsCut || hasLinks ? (
        <p className="preview-note">{translate(raster.labelsCut ? "preview.longLabelsCut" : "preview.linksInLargePreview")}</p>
      ) : null}
      <div className="preview-sheet" style={{ backgroundColor }}>
        <img
          className="preview-raster"
          src={raster.dataUrl}
          width={raster.width}
          height={raster.height}
          alt={translate("preview.picture")}
          decoding="async"
          draggable={false}
        />
      </div>
    </div>
  );
}
