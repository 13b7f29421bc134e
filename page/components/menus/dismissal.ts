/**
 * Window-wide events that close an open menu: a press outside it, and a scroll or resize that would
 * leave a menu placed in window coordinates detached from its anchor.
 */

import { type RefObject, useEffect, useEffectEvent } from "react";

function isOutside(container: RefObject<HTMLElement | null>, target: EventTarget | null): boolean {
  const element = container.current;
  return element !== null && !(target instanceof Node && element.contains(target));
}

/**
 * Calls `onOutside` on a mouse press outside `container`, and with `includeRightClick` also on a
 * right click outside it. The listeners run in the capture phase, before any handler of the page, so
 * a right click that opens another menu closes this one first.
 */
export function useOutsidePress(
  active: boolean,
  container: RefObject<HTMLElement | null>,
  onOutside: () => void,
  includeRightClick = false,
): void {
  const dismiss = useEffectEvent((event: Event) => {
    if (isOutside(container, event.target)) onOutside();
  });
  useEffect(() => {
    if (!active) return undefined;
    const types = includeRightClick ? ["mousedown", "contextmenu"] : ["mousedown"];
    for (const type of types) document.addEventListener(type, dismiss, true);
    return () => {
      for (const type of types) document.removeEventListener(type, dismiss, true);
    };
  }, [active, includeRightClick]);
}

/**
 * Calls `onMove` on any scroll in the page, except inside `container` itself (a long menu scrolling
 * its own items), and on a resize of the window.
 */
export function useScrollOrResize(
  active: boolean,
  container: RefObject<HTMLElement | null>,
  onMove: () => void,
): void {
  const scrolled = useEffectEvent((event: Event) => {
    if (isOutside(container, event.target)) onMove();
  });
  const resized = useEffectEvent(() => onMove());
  useEffect(() => {
    if (!active) return undefined;
    window.addEventListener("scroll", scrolled, true);
    window.addEventListener("resize", resized);
    return () => {
      window.removeEventListener("scroll", scrolled, true);
      window.removeEventListener("resize", resized);
    };
  }, [active]);
}
