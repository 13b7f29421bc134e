import { type KeyboardEvent, type ReactNode, useId, useRef, useState } from "react";
import { translate } from "../../i18n";
import { ChevronDownIcon } from "../icons";
import { useOutsidePress, useScrollOrResize } from "./dismissal";
import type { FlyoutItem } from "./flyoutItem";
import { FlyoutMenu } from "./FlyoutMenu";
import { currentWindowSize, type MenuAlign, type MenuPosition, placeMenu } from "./menuPlacement";
import "./menus.css";

/**
 * "absolute": below the trigger, moving with it. "fixed": in window coordinates, for triggers inside
 * scrolling or clipping containers; such a menu closes when anything scrolls or the window resizes.
 */
export type FlyoutAnchor = "absolute" | "fixed";

export interface FlyoutButtonProps {
  /** The accessible name, and the visible text when `showLabel` is on. */
  readonly label: string;
  /** Tooltip; the label when absent. */
  readonly title?: string;
  readonly icon?: ReactNode;
  readonly items: readonly FlyoutItem[];
  readonly heading?: string;
  readonly showLabel?: boolean;
  readonly selection?: boolean;
  /** Makes it a split button: the main part runs this, a narrow toggle beside it opens the menu. */
  readonly onPrimary?: () => void;
  /** Tooltip of the main part of a split button. */
  readonly primaryTitle?: string;
  readonly align?: MenuAlign;
  readonly anchor?: FlyoutAnchor;
  readonly triggerClassName?: string;
  readonly hideChevron?: boolean;
  readonly disabled?: boolean;
}

/** An open menu; fixed menus carry their window coordinates. */
interface OpenMenu {
  readonly position?: MenuPosition;
}

function classes(...names: (string | false | undefined)[]): string {
  return names.filter(Boolean).join(" ");
}

/** A button that opens a flyout menu, optionally split into a main action and a menu toggle. */
export function FlyoutButton({
  label,
  title,
  icon,
  items,
  heading,
  showLabel = false,
  selection = false,
  onPrimary,
  primaryTitle,
  align = "start",
  anchor = "absolute",
  triggerClassName,
  hideChevron = false,
  disabled = false,
}: FlyoutButtonProps) {
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const container = useRef<HTMLDivElement>(null);
  const trigger = useRef<HTMLButtonElement>(null);
  const menuId = useId();
  if (disabled && menu !== null) setMenu(null);
  const isOpen = menu !== null && !disabled;
  const close = () => setMenu(null);

  const open = () => {
    const rect = container.current?.getBoundingClientRect();
    setMenu(anchor === "fixed" && rect !== undefined ? { position: placeMenu(rect, align, currentWindowSize()) } : {});
  };

  useOutsidePress(isOpen, container, close);
  useScrollOrResize(isOpen && anchor === "fixed", container, close);

  const onTriggerKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key === "ArrowDown" && !isOpen) {
      event.preventDefault();
      open();
    }
  };

  const toggleProps = {
    ref: trigger,
    type: "button" as const,
    disabled,
    "aria-haspopup": "menu" as const,
    "aria-expanded": isOpen,
    "aria-controls": isOpen ? menuId : undefined,
    onClick: () => (isOpen ? close() : open()),
    onKeyDown: onTriggerKeyDown,
  };
  const visibleLabel = showLabel ? <span className="fluent-flyout-button-label">{label}</span> : null;
  const chevron = hideChevron ? null : <ChevronDownIcon className="fluent-flyout-chevron" />;

  return (
    <div ref={container} className={classes("fluent-flyout-button", isOpen && "is-open", onPrimary !== undefined && "is-split")}>
      {onPrimary === undefined ? (
        <button
          {...toggleProps}
          className={classes("fluent-flyout-trigger", triggerClassName)}
          aria-label={showLabel ? undefined : label}
          title={title ?? label}
        >
          {icon}
          {visibleLabel}
          {chevron}
        </button>
      ) : (
        <>
          <button
            type="button"
            className={classes("fluent-flyout-primary", triggerClassName)}
            aria-label={showLabel ? undefined : label}
            title={primaryTitle ?? title ?? label}
            disabled={disabled}
            onClick={onPrimary}
          >
            {icon}
            {visibleLabel}
          </button>
          <button
            {...toggleProps}
            className={classes("fluent-flyout-toggle", triggerClassName)}
            aria-label={translate("sidebar.optionsFor", { name: label })}
            title={translate("sidebar.optionsFor", { name: label })}
          >
            <ChevronDownIcon className="fluent-flyout-chevron" />
          </button>
        </>
      )}
      {menu !== null && !disabled ? (
        <FlyoutMenu
          id={menuId}
          items={items}
          label={label}
          heading={heading}
          selection={selection}
          className={anchor === "fixed" ? undefined : classes("is-dropdown", align === "end" && "is-align-end")}
          position={menu.position}
          onDismiss={() => {
            trigger.current?.focus();
            close();
          }}
        />
      ) : null}
    </div>
  );
}
