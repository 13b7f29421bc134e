/** The AI panel: Generate, Ask and Fix beside the preview. */

export { AiPanel, type AiPanelProps } from "./AiPanel";
export { DEFAULT_AI_ACTIONS, type AiActions } from "./panelRequests";
