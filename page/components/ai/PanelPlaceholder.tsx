export interface PanelPlaceholderProps {
  readonly glyph: string;
  readonly title: string;
  readonly text: string;
}

/** What an empty Ask conversation or a Fix tab without a proposal shows. */
export function PanelPlaceholder({ glyph, title, text }: PanelPlaceholderProps) {
  return (
    <div className="ai-placeholder">
      <span className="ai-placeholder-glyph" aria-hidden="true">
        {glyph}
      </span>
      <strong className="ai-placeholder-title">{title}</strong>
      <p className="ai-placeholder-text">{text}</p>
    </div>
  );
}
