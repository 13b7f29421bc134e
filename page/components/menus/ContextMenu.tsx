import { type MouseEvent, useRef, useState } from "react";
import { useOutsidePress, useScrollOrResize } from "./dismissal";
import type { FlyoutItem } from "./flyoutItem";
import { FlyoutMenu } from "./FlyoutMenu";
import { currentWindowSize, placeMenu, pointAnchor } from "./menuPlacement";
import "./menus.css";

export interface ContextMenuProps {
  /** Where the right click happened, in window coordinates. */
  readonly x: number;
  readonly y: number;
  /** The menu's accessible name. */
  readonly label: string;
  readonly items: readonly FlyoutItem[];
  /** The owner drops the menu: a press or right click outside, Escape, Tab, a choice, a scroll or resize. */
  readonly onDismiss: () => void;
}

/**
 * A flyout menu at the point of a right click. The owner renders at most one at a time and gives
 * each opening its own key, so a new menu takes the focus afresh; a keyboard dismissal hands the focus
 * back to where it was before the menu opened.
 */
export function ContextMenu({ x, y, label, items, onDismiss }: ContextMenuProps) {
  const container = useRef<HTMLDivElement>(null);
  const position = placeMenu(pointAnchor(x, y), "start", currentWindowSize());
  const [focusBefore] = useState(() => (document.activeElement instanceof HTMLElement ? document.activeElement : null));

  useOutsidePress(true, container, onDismiss, true);
  useScrollOrResize(true, container, onDismiss);

  const dismissFromInside = () => {
    if (focusBefore !== null && focusBefore.isConnected) focusBefore.focus({ preventScroll: true });
    onDismiss();
  };

  return (
    <div
      ref={container}
      className="fluent-context-menu"
      onContextMenu={(event: MouseEvent) => event.preventDefault()}
    >
      <FlyoutMenu items={items} label={label} position={position} onDismiss={dismissFromInside} />
    </div>
  );
}
