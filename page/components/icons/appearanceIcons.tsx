import { IconFrame, type IconProps } from "./IconFrame";

/** Diagram theme: a painter's palette. */
export function PaletteIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M8 1.75a6.25 6.25 0 1 0 0 12.5c.8 0 1.35-.55 1.35-1.25 0-.35-.15-.65-.35-.9-.2-.25-.35-.55-.35-.9 0-.7.55-1.2 1.25-1.2h1.6a2.75 2.75 0 0 0 2.75-2.75C14.25 4.3 11.45 1.75 8 1.75z" />
      <circle cx="4.75" cy="7.25" r=".9" fill="currentColor" stroke="none" />
      <circle cx="7" cy="4.5" r=".9" fill="currentColor" stroke="none" />
      <circle cx="10.25" cy="5" r=".9" fill="currentColor" stroke="none" />
    </IconFrame>
  );
}

/**
 * A square filled with a colour (a preview background); only its outline when no colour is given. The
 * outline keeps a swatch the colour of the surface visible.
 */
export function SwatchIcon({ color, className }: IconProps & { readonly color?: string | undefined }) {
  const filled = color !== undefined && color !== "";
  return (
    <IconFrame className={className}>
      <rect
        x=".5"
        y=".5"
        width="15"
        height="15"
        rx="2"
        fill={filled ? color : "none"}
        strokeWidth={1}
        strokeOpacity={0.45}
      />
    </IconFrame>
  );
}

/** Light appearance. */
export function SunIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <circle cx="8" cy="8" r="2.75" />
      <path d="M8 1.5v1.5M8 13v1.5M1.5 8H3M13 8h1.5M3.4 3.4l1.06 1.06M11.54 11.54l1.06 1.06M3.4 12.6l1.06-1.06M11.54 4.46l1.06-1.06" />
    </IconFrame>
  );
}

/** Dark appearance: a crescent moon. */
export function MoonIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M13.5 9.7A5.75 5.75 0 1 1 6.3 2.5a4.75 4.75 0 0 0 7.2 7.2z" />
    </IconFrame>
  );
}

/** System appearance: a monitor. */
export function MonitorIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <rect x="1.5" y="2.5" width="13" height="8.5" rx="1.25" />
      <path d="M8 11v3M5.5 14h5" />
    </IconFrame>
  );
}
