/**
 * What the AI panel keeps while the window lives: the open tab, one input shared by the three tabs,
 * one proposal shared by Generate and Fix, the Ask conversation, one request error and the busy flag.
 * Every change makes a new record.
 */

export type AiTab = "generate" | "ask" | "fix";

export const AI_TABS: readonly AiTab[] = ["generate", "ask", "fix"];

export interface ConversationEntry {
  /** "user" for the user's question, "assistant" for an answer. */
  readonly role: "user" | "assistant";
  readonly text: string;
}

export interface AiPanelState {
  readonly tab: AiTab;
  /** The description, the question or the repair intent. */
  readonly input: string;
  /** Empty while there is no proposal. */
  readonly proposal: string;
  readonly conversation: readonly ConversationEntry[];
  readonly error: string | null;
  readonly busy: boolean;
}

export const INITIAL_PANEL_STATE: AiPanelState = Object.freeze({
  tab: "generate",
  input: "",
  proposal: "",
  conversation: Object.freeze([]),
  error: null,
  busy: false,
});

/** A change of the panel state, applied when a request ends or the user acts. */
export type PanelChange = (state: AiPanelState) => AiPanelState;

export function withTab(state: AiPanelState, tab: AiTab): AiPanelState {
  return { ...state, tab };
}

export function withInput(state: AiPanelState, input: string): AiPanelState {
  return { ...state, input };
}

export function requestStarted(state: AiPanelState): AiPanelState {
  return { ...state, busy: true, error: null };
}

/** A failed request leaves the input, the proposal and the conversation as they were. */
export function requestFailed(state: AiPanelState, message: string): AiPanelState {
  return { ...state, busy: false, error: message };
}

/** A request that ended without anything to show. */
export function requestEnded(state: AiPanelState): AiPanelState {
  return { ...state, busy: false };
}

export function proposalReceived(state: AiPanelState, proposal: string): AiPanelState {
  return { ...state, busy: false, proposal };
}

/** The question (trimmed) and its answer join the conversation, and the input is cleared. */
export function answerReceived(state: AiPanelState, question: string, answer: string): AiPanelState {
  return {
    ...state,
    busy: false,
    input: "",
    conversation: [...state.conversation, { role: "user", text: question.trim() }, { role: "assistant", text: answer }],
  };
}

/** Applying hands the proposal on and clears it; the input stays. */
export function proposalApplied(state: AiPanelState): AiPanelState {
  return { ...state, proposal: "" };
}
