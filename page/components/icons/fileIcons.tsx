import { IconFrame, type IconProps } from "./IconFrame";

/** Open. */
export function FolderIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M1.5 4.5a1 1 0 0 1 1-1h3.3l1.5 1.5h6.2a1 1 0 0 1 1 1v6.5a1 1 0 0 1-1 1h-11a1 1 0 0 1-1-1z" />
      <path d="M1.5 7h13" />
    </IconFrame>
  );
}

/** Save: a disk with its shutter and label. */
export function SaveIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M2.5 3.5a1 1 0 0 1 1-1h7.3l2.7 2.7v7.3a1 1 0 0 1-1 1h-9a1 1 0 0 1-1-1z" />
      <path d="M5 2.5v3h5v-3M4.5 13.5v-4h7v4" />
    </IconFrame>
  );
}

/** Save as: a smaller disk with a pen. */
export function SaveAsIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M8.5 12.5h-5a1 1 0 0 1-1-1v-8a1 1 0 0 1 1-1h6.3l2.2 2.2v2.3" />
      <path d="M5 2.5v2.5h4V2.5M4.5 12.5V9.5h3" />
      <path d="m9.5 14.5.4-1.9 3.9-3.9a1 1 0 0 1 1.5 1.5l-3.9 3.9z" />
    </IconFrame>
  );
}

/** Export: an arrow leaving a tray. */
export function ExportIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M8 10V2.5M5 5.5l3-3 3 3" />
      <path d="M2.5 9.5v3a1 1 0 0 0 1 1h9a1 1 0 0 0 1-1v-3" />
    </IconFrame>
  );
}

/** Vector image (SVG): a curve between two anchor points, with a handle. */
export function VectorIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <rect x="1.5" y="11.5" width="3" height="3" rx=".5" />
      <rect x="11.5" y="1.5" width="3" height="3" rx=".5" />
      <path d="M3 11.5C3 6.5 6.5 3 11.5 3" />
      <path d="M7.5 3H4.5" />
      <circle cx="3.75" cy="3" r=".75" />
    </IconFrame>
  );
}

/** Raster image (PNG, JPG): a landscape in a frame. */
export function PictureIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <rect x="1.5" y="2.5" width="13" height="11" rx="1.5" />
      <path d="m2 12 4-4 3 3 2-2 3.5 3.5" />
      <circle cx="10.75" cy="5.75" r="1.25" />
    </IconFrame>
  );
}

/** Document (source text, PDF): a page with a folded corner and lines of text. */
export function DocumentIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M3.5 2.5a1 1 0 0 1 1-1h4.8l3.2 3.2v8.8a1 1 0 0 1-1 1h-7a1 1 0 0 1-1-1z" />
      <path d="M9 1.5V5h3.5M5.5 8h5M5.5 10.5h5" />
    </IconFrame>
  );
}

/** Animation frame (GIF): a film frame with its perforations. */
export function FrameIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <rect x="1.5" y="2.5" width="13" height="11" rx="1.5" />
      <path d="M4.5 2.5v11M11.5 2.5v11M1.5 5.5h3M1.5 8h3M1.5 10.5h3M11.5 5.5h3M11.5 8h3M11.5 10.5h3" />
    </IconFrame>
  );
}
