export interface PanelInputProps {
  readonly value: string;
  readonly placeholder: string;
  readonly onChange: (text: string) => void;
  /** Set when a visible label names the input. */
  readonly id?: string;
  /** Set when no visible label names the input. */
  readonly ariaLabel?: string;
  readonly rows?: number;
}

/** The one text input the three tabs share: the description, the question or the repair intent. */
export function PanelInput({ value, placeholder, onChange, id, ariaLabel, rows = 3 }: PanelInputProps) {
  return (
    <textarea
      id={id}
      className="ai-input"
      value={value}
      placeholder={placeholder}
      aria-label={ariaLabel}
      rows={rows}
      spellCheck={false}
      onChange={(event) => onChange(event.target.value)}
    />
  );
}
