import { translate } from "../../i18n";

export interface CollapseButtonProps {
  readonly collapsed: boolean;
  readonly onToggle: () => void;
}

/** Collapses the panel to its strip and expands it again; tells assistive technology which it is. */
export function CollapseButton({ collapsed, onToggle }: CollapseButtonProps) {
  const text = translate(collapsed ? "ai.expand" : "ai.collapse");
  return (
    <button type="button" className="ai-collapse" aria-expanded={!collapsed} aria-label={text} title={text} onClick={onToggle}>
      {collapsed ? "‹" : "›"}
    </button>
  );
}
