import { useEffect, type RefObject } from "react";

/**
 * While `active`, scrolls the element to its bottom in the next display frame whenever one of the
 * `triggers` changes or it becomes active. A scroll still pending is cancelled by a newer one.
 */
export function useScrollToBottom(element: RefObject<HTMLElement | null>, active: boolean, triggers: readonly unknown[]): void {
  useEffect(() => {
    if (!active) return;
    const frame = requestAnimationFrame(() => {
      const target = element.current;
      if (target) target.scrollTop = target.scrollHeight;
    });
    return () => cancelAnimationFrame(frame);
    // The ref object is stable; the triggers (always the same number of them) are what counts.
  }, [active, ...triggers]);
}
