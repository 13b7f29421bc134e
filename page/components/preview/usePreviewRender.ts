/** Renders the preview's diagram, abandoning the render before whenever an input changes. */

import { useEffect, useState } from "react";
import { renderErrorText } from "../../core/contract";
import type { DiagramCore } from "../../core/core";
import { sharedDiagramCore } from "../../core/sharedCore";
import type { DiagramLanguage } from "../../foundations/languages";
import type { AppSettings } from "../../foundations/settings";
import { buildRenderOptions } from "./renderOptions";
import { useLatest } from "./useLatest";

/** The part of Diagram Core the preview uses. */
export type PreviewRenderer = Pick<DiagramCore, "render">;

export interface PreviewRenderInputs {
  readonly source: string;
  readonly language: DiagramLanguage;
  readonly settings: AppSettings;
  readonly renderNonce: number;
  readonly onSvg: (svg: string) => void;
  readonly onError: (error: string | null) => void;
  /** The page's shared Diagram Core when absent. */
  readonly core?: PreviewRenderer;
}

export interface PreviewRenderState {
  readonly svg: string;
  readonly error: string | null;
}

const NOTHING_SHOWN: PreviewRenderState = { svg: "", error: null };

export function usePreviewRender(inputs: PreviewRenderInputs): PreviewRenderState {
  const { source, language, settings, renderNonce, core } = inputs;
  const [shown, setShown] = useState(NOTHING_SHOWN);
  const onSvg = useLatest(inputs.onSvg);
  const onError = useLatest(inputs.onError);

  useEffect(() => {
    const controller = new AbortController();
    const signal = controller.signal;
    setShown(NOTHING_SHOWN);
    onSvg.current("");
    onError.current(null);
    const renderer = core ?? sharedDiagramCore();
    renderer.render(language, source, buildRenderOptions(language, settings, signal)).then(
      (result) => {
        if (signal.aborted) return;
        setShown({ svg: result.svg, error: null });
        onSvg.current(result.svg);
      },
      (failure: unknown) => {
        if (signal.aborted) return;
        const text = renderErrorText(failure);
        setShown({ svg: "", error: text });
        onError.current(text);
      },
    );
    return () => controller.abort();
  }, [source, language, settings, renderNonce, core, onSvg, onError]);

  return shown;
}
