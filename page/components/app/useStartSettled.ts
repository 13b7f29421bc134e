import { useEffect } from "react";
import { startGuard } from "../../foundations/bridge/startGuard";

/**
 * Tells the start guard once the start's first outcome is on screen: a frame after it was drawn, so that
 * a picture that freezes the page while it is being shown never counts as shown.
 */
export function useStartSettled(outcomeShown: boolean): void {
  useEffect(() => {
    if (!outcomeShown) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => startGuard.settled(), 0);
    });
    return () => {
      cancelAnimationFrame(frame);
      if (timer !== undefined) clearTimeout(timer);
    };
  }, [outcomeShown]);
}
