import { IconFrame, type IconProps } from "./IconFrame";

/** Templates: a grid of four tiles. */
export function GridIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <rect x="2" y="2" width="5" height="5" rx="1" />
      <rect x="9" y="2" width="5" height="5" rx="1" />
      <rect x="2" y="9" width="5" height="5" rx="1" />
      <rect x="9" y="9" width="5" height="5" rx="1" />
    </IconFrame>
  );
}

/** Render: a play mark. */
export function RenderIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M4.5 3.2v9.6a.7.7 0 0 0 1.06.6l7.8-4.8a.7.7 0 0 0 0-1.2l-7.8-4.8a.7.7 0 0 0-1.06.6z" />
    </IconFrame>
  );
}

export function CloudIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M4.5 12.5a3 3 0 0 1-.4-5.97A4 4 0 0 1 11.8 5.6a3.5 3.5 0 0 1 .2 6.9z" />
    </IconFrame>
  );
}

/** Settings: a gear. */
export function SettingsIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M6.16 3.46 6.85 1.5h2.3l.69 1.96.07.03 1.88-.9 1.62 1.62-.9 1.88.03.07 1.96.69v2.3l-1.96.69-.03.07.9 1.88-1.62 1.62-1.88-.9-.07.03-.69 1.96h-2.3l-.69-1.96-.07-.03-1.88.9-1.62-1.62.9-1.88-.03-.07L1.5 9.15v-2.3l1.96-.69.03-.07-.9-1.88 1.62-1.62 1.88.9z" />
      <circle cx="8" cy="8" r="2" />
    </IconFrame>
  );
}
