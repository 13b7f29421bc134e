/**
 * Puts the SVG on the stage before it is painted (none when it is empty), measures it and fits it when due:
 * on the first picture, on the first picture after the document changed, and whenever the view still
 * follows the fit.
 */

import { useLayoutEffect, useRef } from "react";
import { showSvgIn } from "../../core/svg";
import { measureNaturalSize, pinSize } from "./svgSizing";
import type { StageViewControls } from "./useStageView";

export function useShownPicture(controls: StageViewControls, svgText: string, documentId: string): void {
  const refit = useRef(true);
  const documentShown = useRef(documentId);

  useLayoutEffect(() => {
    if (documentShown.current === documentId) return;
    documentShown.current = documentId;
    refit.current = true;
  }, [documentId]);

  useLayoutEffect(() => {
    const content = controls.contentRef.current;
    if (!content) return;
    const svg = showSvgIn(content, svgText);
    if (!svg) {
      controls.clearPicture();
      return;
    }
    const size = measureNaturalSize(svg);
    pinSize(svg, content, size);
    controls.showPicture(size, refit.current);
    refit.current = false;
  }, [controls, svgText]);
}
