/**
 * Renders the preview's diagram. A new input gives the render before up at once; the last picture (or
 * error) stays on screen until the newer one arrives, and `pending` tells that one is on its way.
 */

import { useEffect, useRef, useState } from "react";
import { renderErrorText } from "../../core/contract";
import type { PictureRaster, RasterRequest } from "../../core/remote/pictureRaster";
import type { RemoteDiagramCore } from "../../core/remote/remoteDiagramCore";
import { sharedDiagramCore } from "../../core/sharedCore";
import type { DiagramLanguage } from "../../foundations/languages";
import type { AppSettings } from "../../foundations/settings";
import { renderDelay } from "./renderPacing";
import { buildRenderOptions } from "./renderOptions";
import { useLatest } from "./useLatest";

/** The part of Diagram Core the preview uses; without `isLoaded` every engine counts as loaded. */
export type PreviewRenderer = Pick<RemoteDiagramCore, "render"> & Partial<Pick<RemoteDiagramCore, "isLoaded">>;

export interface PreviewRenderInputs {
  readonly source: string;
  readonly language: DiagramLanguage;
  readonly settings: AppSettings;
  readonly renderNonce: number;
  /** The active document; another one starts from an empty sheet. */
  readonly documentId?: string;
  readonly onSvg: (svg: string) => void;
  readonly onError: (error: string | null) => void;
  /** The page's shared Diagram Core when absent. */
  readonly core?: PreviewRenderer;
  /** How a large picture's bitmap is wanted, asked at each render; without it every picture comes as SVG. */
  readonly raster?: () => RasterRequest;
}

/** A render under way. */
export interface PendingRender {
  readonly language: DiagramLanguage;
  /** Since when the picture has not matched the text, on the page's monotonic clock. */
  readonly since: number;
  /** Its engine was not loaded yet when it was asked for. */
  readonly loadingEngine: boolean;
}

export interface PreviewRenderState {
  readonly svg: string;
  /** A bitmap of a large picture, shown in place of its SVG. */
  readonly raster?: PictureRaster;
  readonly error: string | null;
  readonly pending: PendingRender | null;
}

const NOTHING_SHOWN: PreviewRenderState = { svg: "", error: null, pending: null };

export function usePreviewRender(inputs: PreviewRenderInputs): PreviewRenderState {
  const { source, language, settings, renderNonce, documentId, core } = inputs;
  const [shown, setShown] = useState(NOTHING_SHOWN);
  const [shownDocument, setShownDocument] = useState(documentId);
  const onSvg = useLatest(inputs.onSvg);
  const onError = useLatest(inputs.onError);
  const rasterWanted = useLatest(inputs.raster);
  // How long this diagram's last render took, and since when the picture has not matched the text.
  const pace = useRef<{ lastRenderMs?: number; staleSince?: number; runningSince?: number; diagram?: string }>({});

  if (shownDocument !== documentId) {
    setShownDocument(documentId);
    setShown(NOTHING_SHOWN);
  }

  useEffect(() => {
    const controller = new AbortController();
    const signal = controller.signal;
    const renderer = core ?? sharedDiagramCore();
    const now = performance.now();
    const diagram = `${documentId ?? ""}\u0000${language}`;
    if (pace.current.diagram !== diagram) pace.current = { diagram };
    pace.current.staleSince ??= now;
    const pending: PendingRender = {
      language,
      since: pace.current.staleSince,
      loadingEngine: renderer.isLoaded?.(language) === false,
    };
    setShown((current) => ({ ...current, pending }));
    onSvg.current("");
    onError.current(null);

    const finish = (): void => {
      pace.current.staleSince = undefined;
      pace.current.runningSince = undefined;
    };
    const start = (): void => {
      const asked = performance.now();
      pace.current.runningSince ??= asked;
      const raster = rasterWanted.current?.();
      renderer.render(language, source, { ...buildRenderOptions(language, settings, signal), ...(raster ? { raster } : {}) }).then(
        (result) => {
          if (signal.aborted) return;
          finish();
          if (result.metrics.cached !== true) pace.current.lastRenderMs = performance.now() - asked;
          setShown({ svg: result.svg, raster: result.raster, error: null, pending: null });
          onSvg.current(result.svg);
        },
        (failure: unknown) => {
          if (signal.aborted) return;
          finish();
          const text = renderErrorText(failure);
          setShown({ svg: "", error: text, pending: null });
          onError.current(text);
        },
      );
    };
    const runningFor = pace.current.runningSince === undefined ? 0 : now - pace.current.runningSince;
    const delay = renderDelay(pace.current.lastRenderMs, now - pace.current.staleSince, runningFor);
    const timer = delay > 0 ? setTimeout(start, delay) : undefined;
    if (timer === undefined) start();
    return () => {
      clearTimeout(timer);
      controller.abort();
    };
  }, [source, language, settings, renderNonce, documentId, core, onSvg, onError, rasterWanted]);

  return shown;
}
