import { type KeyboardEvent, useLayoutEffect, useRef } from "react";
import { CheckIcon } from "../icons";
import type { FlyoutDismissReason, FlyoutItem } from "./flyoutItem";
import type { MenuPosition } from "./menuPlacement";
import { initialFocusIndex, NO_ITEM, nextFocusIndex } from "./menuNavigation";
import "./menus.css";

export interface FlyoutMenuProps {
  readonly items: readonly FlyoutItem[];
  /** The menu's accessible name. */
  readonly label: string;
  /** Shown above the items. */
  readonly heading?: string;
  /** A menu of choices: items are radio items with a check column. */
  readonly selection?: boolean;
  readonly className?: string;
  /** Window coordinates; without them the menu is placed by its container's styles. */
  readonly position?: MenuPosition;
  /** Element id, for a trigger that controls the menu. */
  readonly id?: string;
  readonly onDismiss: (reason: FlyoutDismissReason) => void;
}

function itemClassName(item: FlyoutItem): string {
  const states = [item.checked === true && "is-checked", item.destructive === true && "is-destructive"];
  return ["fluent-flyout-item", ...states].filter(Boolean).join(" ");
}

function positionStyle(position: MenuPosition | undefined) {
  return position === undefined ? undefined : { position: "fixed" as const, ...position };
}

/**
 * A list of commands or choices. It takes the keyboard focus when it opens (the current choice, else
 * the first enabled item); the arrow keys move it, Escape and Tab ask to close, and choosing an item
 * closes the menu before the item's action runs.
 */
export function FlyoutMenu({ items, label, heading, selection = false, className, position, id, onDismiss }: FlyoutMenuProps) {
  const buttons = useRef<(HTMLButtonElement | null)[]>([]);

  const focusItem = (index: number) => {
    if (index !== NO_ITEM) buttons.current[index]?.focus({ preventScroll: true });
  };

  useLayoutEffect(() => {
    focusItem(initialFocusIndex(items));
    // Only when the menu opens: later changes of its items must not pull the focus back.
  }, []);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      const focused = buttons.current.findIndex((button) => button !== null && button === document.activeElement);
      focusItem(nextFocusIndex(items, focused, event.key === "ArrowDown" ? 1 : -1));
    } else if (event.key === "Escape" || event.key === "Tab") {
      event.preventDefault();
      event.stopPropagation();
      onDismiss(event.key === "Escape" ? "escape" : "tab");
    }
  };

  const choose = (item: FlyoutItem) => {
    onDismiss("select");
    item.onSelect();
  };

  return (
    <div
      id={id}
      className={className === undefined ? "fluent-flyout" : `fluent-flyout ${className}`}
      role="menu"
      aria-label={label}
      style={positionStyle(position)}
      onKeyDown={onKeyDown}
    >
      {heading === undefined ? null : (
        <div className="fluent-flyout-heading" role="presentation">
          {heading}
        </div>
      )}
      {items.map((item, index) => (
        <button
          key={item.id}
          ref={(button) => {
            buttons.current[index] = button;
          }}
          type="button"
          className={itemClassName(item)}
          role={selection ? "menuitemradio" : "menuitem"}
          aria-checked={selection ? item.checked === true : undefined}
          disabled={item.disabled === true}
          tabIndex={-1}
          data-item-id={item.id}
          onClick={() => choose(item)}
        >
          {selection ? (
            <span className="fluent-flyout-check">{item.checked === true ? <CheckIcon /> : null}</span>
          ) : null}
          {item.icon === undefined ? null : <span className="fluent-flyout-icon">{item.icon}</span>}
          <span className="fluent-flyout-label">{item.label}</span>
        </button>
      ))}
    </div>
  );
}
