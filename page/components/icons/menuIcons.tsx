import { IconFrame, type IconProps } from "./IconFrame";

export function PlusIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M8 3v10M3 8h10" />
    </IconFrame>
  );
}

/** Options: three dots in a row. */
export function MoreIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <circle cx="3.5" cy="8" r="1.1" fill="currentColor" stroke="none" />
      <circle cx="8" cy="8" r="1.1" fill="currentColor" stroke="none" />
      <circle cx="12.5" cy="8" r="1.1" fill="currentColor" stroke="none" />
    </IconFrame>
  );
}

/** The mark of a diagram: three small circles joined by lines. */
export function DiagramMarkIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <circle cx="4" cy="4" r="1.75" />
      <circle cx="12" cy="5.5" r="1.75" />
      <circle cx="6.5" cy="12" r="1.75" />
      <path d="M5.72 4.32 10.28 5.18M10.87 6.84 7.63 10.66M4.52 5.67l1.46 4.66" />
    </IconFrame>
  );
}

/** The check mark of a chosen menu item. */
export function CheckIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="m3.5 8.5 3 3 6-7" />
    </IconFrame>
  );
}

/** The small downward chevron of a menu button. */
export function ChevronDownIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M4.5 6.5 8 10l3.5-3.5" />
    </IconFrame>
  );
}
