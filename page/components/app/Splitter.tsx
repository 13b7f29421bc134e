import { useRef, type KeyboardEvent, type PointerEvent } from "react";
import { percent } from "./splitterMath";

export interface SplitterProps {
  readonly label: string;
  readonly value: number;
  readonly min: number;
  readonly max: number;
  readonly disabled?: boolean;
  /** Drawn without a line (the gap between the editor and the preview). */
  readonly gap?: boolean;
  readonly onDrag: (pointerX: number) => void;
  readonly onNudge: (step: number) => void;
  readonly onReset: () => void;
}

const NUDGE = 0.02;

/** A vertical separator between two panes: drag, arrow keys and double click. */
export function Splitter({ label, value, min, max, disabled = false, gap = false, onDrag, onNudge, onReset }: SplitterProps) {
  const dragging = useRef(false);

  const end = (event: PointerEvent<HTMLDivElement>) => {
    if (!dragging.current) return;
    dragging.current = false;
    document.body.classList.remove("is-resizing");
    if (event.currentTarget.hasPointerCapture(event.pointerId)) event.currentTarget.releasePointerCapture(event.pointerId);
  };

  return (
    <div
      className={`splitter${gap ? " splitter-gap" : ""}`}
      role="separator"
      aria-orientation="vertical"
      aria-label={label}
      aria-valuenow={percent(value)}
      aria-valuemin={percent(min)}
      aria-valuemax={percent(max)}
      aria-disabled={disabled || undefined}
      hidden={disabled}
      tabIndex={disabled ? -1 : 0}
      onPointerDown={(event) => {
        if (disabled || event.button !== 0) return;
        dragging.current = true;
        event.currentTarget.setPointerCapture(event.pointerId);
        document.body.classList.add("is-resizing");
        event.preventDefault();
      }}
      onPointerMove={(event) => {
        if (dragging.current) onDrag(event.clientX);
      }}
      onPointerUp={end}
      onPointerCancel={end}
      onKeyDown={(event: KeyboardEvent<HTMLDivElement>) => {
        if (disabled) return;
        if (event.key === "ArrowLeft") onNudge(-NUDGE);
        else if (event.key === "ArrowRight") onNudge(NUDGE);
        else return;
        event.preventDefault();
      }}
      onDoubleClick={() => {
        if (!disabled) onReset();
      }}
    />
  );
}
