/** The large preview's control icons, drawn in the text colour. */

import type { ReactNode } from "react";

function Icon({ children }: { readonly children: ReactNode }) {
  return (
    <svg className="expanded-icon" viewBox="0 0 16 16" width="16" height="16" aria-hidden="true" focusable="false">
      <g fill="none" stroke="currentColor" strokeWidth="1.3" strokeLinecap="round" strokeLinejoin="round">
        {children}
      </g>
    </svg>
  );
}

const LENS = (
  <>
    <circle cx="6.75" cy="6.75" r="4.75" />
    <path d="M10.25 10.25 14 14" />
  </>
);

export function ZoomOutIcon() {
  return (
    <Icon>
      {LENS}
      <path d="M4.5 6.75h4.5" />
    </Icon>
  );
}

export function ZoomInIcon() {
  return (
    <Icon>
      {LENS}
      <path d="M4.5 6.75h4.5M6.75 4.5v4.5" />
    </Icon>
  );
}

export function FitIcon() {
  return (
    <Icon>
      <path d="M2 5.5V2h3.5M10.5 2H14v3.5M14 10.5V14h-3.5M5.5 14H2v-3.5" />
    </Icon>
  );
}

export function ActualSizeIcon() {
  return (
    <Icon>
      <path d="M6.5 5 8.5 3.5V12.5M6.5 12.5h4" />
    </Icon>
  );
}

export function ExitIcon() {
  return (
    <Icon>
      <path d="M2.5 2.5 6.5 6.5M6.5 3.5v3h-3M13.5 13.5 9.5 9.5M9.5 12.5v-3h3" />
    </Icon>
  );
}
