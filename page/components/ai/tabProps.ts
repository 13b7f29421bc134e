import type { AiPanelState } from "./panelState";

/** What each tab of the AI panel is given by the panel. */
export interface TabProps {
  readonly state: AiPanelState;
  /** The display name of the document's diagram language. */
  readonly languageName: string;
  readonly renderError: string | null;
  readonly configured: boolean;
  readonly onInput: (text: string) => void;
  /** Starts the tab's request. */
  readonly onRun: () => void;
  /** Applies the proposal. */
  readonly onApply: () => void;
}
