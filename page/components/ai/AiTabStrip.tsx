import type { KeyboardEvent } from "react";
import { translate } from "../../i18n";
import { AI_TABS, type AiTab } from "./panelState";

const TAB_TEXT_KEYS: Readonly<Record<AiTab, string>> = {
  generate: "ai.tabGenerate",
  ask: "ai.tabAsk",
  fix: "ai.tabFix",
};

/** The element id of a tab, so that its panel can name itself after it. */
export function tabElementId(idPrefix: string, tab: AiTab): string {
  return `${idPrefix}-tab-${tab}`;
}

/** The tab an arrow, Home or End key moves to from `current`; null for any other key. */
export function tabForKey(current: AiTab, key: string): AiTab | null {
  const index = AI_TABS.indexOf(current);
  const count = AI_TABS.length;
  switch (key) {
    case "ArrowRight":
      return AI_TABS[(index + 1) % count] ?? null;
    case "ArrowLeft":
      return AI_TABS[(index + count - 1) % count] ?? null;
    case "Home":
      return AI_TABS[0] ?? null;
    case "End":
      return AI_TABS[count - 1] ?? null;
    default:
      return null;
  }
}

export interface AiTabStripProps {
  readonly active: AiTab;
  readonly idPrefix: string;
  readonly panelId: string;
  readonly onSelect: (tab: AiTab) => void;
}

/** Generate, Ask and Fix; only the selected tab is in the focus order, the arrow keys move between them. */
export function AiTabStrip({ active, idPrefix, panelId, onSelect }: AiTabStripProps) {
  const pressKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const next = tabForKey(active, event.key);
    if (next === null) return;
    event.preventDefault();
    onSelect(next);
    document.getElementById(tabElementId(idPrefix, next))?.focus();
  };
  return (
    <div className="ai-tabs" role="tablist" aria-label={translate("ai.panelLabel")} onKeyDown={pressKey}>
      {AI_TABS.map((tab) => {
        const selected = tab === active;
        return (
          <button
            key={tab}
            type="button"
            role="tab"
            id={tabElementId(idPrefix, tab)}
            className={selected ? "ai-tab is-active" : "ai-tab"}
            data-tab={tab}
            aria-selected={selected}
            aria-controls={panelId}
            tabIndex={selected ? 0 : -1}
            onClick={() => onSelect(tab)}
          >
            {translate(TAB_TEXT_KEYS[tab])}
          </button>
        );
      })}
    </div>
  );
}
