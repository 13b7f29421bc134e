/** The large preview's view: kept outside React state so drags redraw without re-rendering. */

import { useMemo, useRef, useState, type RefObject } from "react";
import type { Size } from "../../core/svg";
import {
  applyViewAction,
  contentTransform,
  INITIAL_VIEW,
  showNaturalSize,
  type PreviewView,
  type StagePoint,
  type StageSize,
  type ViewAction,
} from "./previewView";

export interface StageViewControls {
  readonly stageRef: RefObject<HTMLDivElement | null>;
  readonly contentRef: RefObject<HTMLDivElement | null>;
  /** Runs a view operation and draws the result. */
  readonly run: (action: ViewAction) => void;
  /** A newly measured picture; fitted when `refit` is set or the view still follows the fit. */
  readonly showPicture: (size: Size, refit: boolean) => void;
  /** No picture is shown; the view is left as it was. */
  readonly clearPicture: () => void;
  /** A pointer position in stage pixels. */
  readonly stagePoint: (position: { readonly clientX: number; readonly clientY: number }) => StagePoint;
  readonly stageSize: () => StageSize;
}

export function useStageView(): { readonly controls: StageViewControls; readonly shownScale: number } {
  const stageRef = useRef<HTMLDivElement>(null);
  const contentRef = useRef<HTMLDivElement>(null);
  const view = useRef<PreviewView>(INITIAL_VIEW);
  const [shownScale, setShownScale] = useState(INITIAL_VIEW.scale);

  const controls = useMemo<StageViewControls>(() => {
    const stageSize = (): StageSize => {
      const stage = stageRef.current;
      return stage ? { width: stage.clientWidth, height: stage.clientHeight } : { width: 0, height: 0 };
    };
    const draw = (next: PreviewView): void => {
      view.current = next;
      if (contentRef.current) contentRef.current.style.transform = contentTransform(next);
      setShownScale(next.scale);
    };
    return {
      stageRef,
      contentRef,
      stageSize,
      run: (action) => draw(applyViewAction(view.current, stageSize(), action)),
      showPicture: (size, refit) => draw(showNaturalSize(view.current, stageSize(), size.width, size.height, refit)),
      clearPicture: () => {
        view.current = { ...view.current, natW: 0, natH: 0 };
      },
      stagePoint: ({ clientX, clientY }) => {
        const stage = stageRef.current;
        if (!stage) return { x: clientX, y: clientY };
        const box = stage.getBoundingClientRect();
        return { x: clientX - box.left - stage.clientLeft, y: clientY - box.top - stage.clientTop };
      },
    };
  }, []);

  return { controls, shownScale };
}
