import type { ReactNode } from "react";
import "./icons.css";

/** What every icon accepts: icons are decorative, the control around them carries the name. */
export interface IconProps {
  readonly className?: string;
}

export type IconComponent = (props: IconProps) => ReactNode;

const ICON_SIZE = 16;

/**
 * The 16 px drawing surface shared by the icon set: strokes and fills in the current text colour,
 * hidden from assistive technology.
 */
export function IconFrame({ className, children }: IconProps & { readonly children: ReactNode }) {
  return (
    <svg
      className={className === undefined ? "icon" : `icon ${className}`}
      width={ICON_SIZE}
      height={ICON_SIZE}
      viewBox={`0 0 ${ICON_SIZE} ${ICON_SIZE}`}
      fill="none"
      stroke="currentColor"
      strokeWidth={1.2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {children}
    </svg>
  );
}
