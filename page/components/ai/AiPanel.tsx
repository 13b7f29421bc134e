import { type ReactNode, useEffect, useId, useRef, useState } from "react";
import { errorText } from "../../foundations/bridge";
import type { DiagramLanguage } from "../../foundations/languages";
import type { AppSettings } from "../../foundations/settings";
import { languageName as displayName, translate } from "../../i18n";
import { AiTabStrip, tabElementId } from "./AiTabStrip";
import { AskTab } from "./AskTab";
import { CollapseButton } from "./CollapseButton";
import { FixTab } from "./FixTab";
import { GenerateTab } from "./GenerateTab";
import { DEFAULT_AI_ACTIONS, runTabRequest, type AiActions } from "./panelRequests";
import {
  INITIAL_PANEL_STATE,
  proposalApplied,
  requestFailed,
  requestStarted,
  withInput,
  withTab,
  type AiPanelState,
  type AiTab,
} from "./panelState";
import { isConfigured } from "./panelStatus";
import type { TabProps } from "./tabProps";
import "./AiPanel.css";

export interface AiPanelProps {
  /** The active document's source as the editor shows it. */
  readonly source: string;
  readonly language: DiagramLanguage;
  /** What the preview reports for the failed render, every line of it; null while the render is fine. */
  readonly renderError: string | null;
  /** The saved settings: the provider, the model and the prompt templates. */
  readonly settings: AppSettings;
  /** The `aiCollapsed` setting. */
  readonly collapsed: boolean;
  readonly onToggleCollapsed: () => void;
  /** Replaces the active document's source with a proposal. */
  readonly onApply: (text: string) => void;
  /** The Generate, Fix and Ask actions; the real ones unless a test stands in. */
  readonly actions?: AiActions;
}

const TABS: Readonly<Record<AiTab, (props: TabProps) => ReactNode>> = {
  generate: GenerateTab,
  ask: AskTab,
  fix: FixTab,
};

/**
 * The AI column: Generate, Ask and Fix on three tabs, or, collapsed, a narrow strip. It stays mounted
 * while collapsed, so the input, the proposal and the conversation last as long as the window.
 */
export function AiPanel({
  source,
  language,
  renderError,
  settings,
  collapsed,
  onToggleCollapsed,
  onApply,
  actions = DEFAULT_AI_ACTIONS,
}: AiPanelProps) {
  const [state, setState] = useState<AiPanelState>(INITIAL_PANEL_STATE);
  const idPrefix = useId();
  const panelId = `${idPrefix}-panel`;
  // One request at a time, also against two clicks before the next render.
  const running = useRef(false);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  // An empty text from the preview counts as no error.
  const currentError = renderError === "" ? null : renderError;

  const run = () => {
    if (running.current) return;
    running.current = true;
    const inputs = { settings, language, source, renderError: currentError, input: state.input };
    setState(requestStarted);
    void runTabRequest(state.tab, inputs, actions).then(
      (change) => finish(change),
      (failure: unknown) => finish((current) => requestFailed(current, errorText(failure))),
    );
  };

  const finish = (change: (state: AiPanelState) => AiPanelState) => {
    running.current = false;
    if (mounted.current) setState(change);
  };

  const apply = () => {
    if (state.proposal === "" || state.busy) return;
    onApply(state.proposal);
    setState(proposalApplied);
  };

  if (collapsed) {
    return (
      <div className="ai-panel-strip">
        <CollapseButton collapsed onToggle={onToggleCollapsed} />
        <span className="ai-collapsed-label">{translate("ai.panelLabel")}</span>
      </div>
    );
  }

  const ActiveTab = TABS[state.tab];
  return (
    <div className="ai-panel-content">
      <header className="ai-panel-head">
        <CollapseButton collapsed={false} onToggle={onToggleCollapsed} />
        <AiTabStrip
          active={state.tab}
          idPrefix={idPrefix}
          panelId={panelId}
          onSelect={(tab) => setState((current) => withTab(current, tab))}
        />
      </header>
      <div
        id={panelId}
        className={`ai-tab-panel is-${state.tab}`}
        role="tabpanel"
        aria-labelledby={tabElementId(idPrefix, state.tab)}
      >
        <ActiveTab
          state={state}
          languageName={displayName(language)}
          renderError={currentError}
          configured={isConfigured(settings)}
          onInput={(text) => setState((current) => withInput(current, text))}
          onRun={run}
          onApply={apply}
        />
      </div>
    </div>
  );
}
