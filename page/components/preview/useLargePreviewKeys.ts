/** The large preview's keys, listened to on the whole window while it is open. */

import { useEffect } from "react";
import { keyBelongsElsewhere } from "./keyGuard";
import { previewKeyAction } from "./previewKeys";
import { useLatest } from "./useLatest";
import type { StageViewControls } from "./useStageView";

export function useLargePreviewKeys(controls: StageViewControls, onClose: () => void): void {
  const close = useLatest(onClose);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (keyBelongsElsewhere(event, document)) return;
      const action = previewKeyAction(event);
      if (!action) return;
      event.preventDefault();
      if (action.type === "close") close.current();
      else controls.run(action);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [controls, close]);
}
