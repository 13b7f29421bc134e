import type { ReactNode } from "react";

export interface ToolbarButtonProps {
  readonly icon: ReactNode;
  readonly label: string;
  readonly title: string;
  /** Whether the label is shown beside the icon; a hidden label stays the accessible name. */
  readonly showLabel: boolean;
  readonly onClick: () => void;
  readonly disabled?: boolean;
  /** Given for buttons that toggle something: reported to assistive technology and highlighted. */
  readonly pressed?: boolean;
}

/** A plain toolbar command: icon and label, tooltip, optionally a pressed state. */
export function ToolbarButton({ icon, label, title, showLabel, onClick, disabled = false, pressed }: ToolbarButtonProps) {
  return (
    <button
      type="button"
      className={pressed === true ? "toolbar-button is-pressed" : "toolbar-button"}
      title={title}
      aria-label={showLabel ? undefined : label}
      aria-pressed={pressed}
      disabled={disabled}
      onClick={onClick}
    >
      {icon}
      {showLabel ? <span className="toolbar-button-label">{label}</span> : null}
    </button>
  );
}
