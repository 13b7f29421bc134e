import { translate } from "../../i18n";
import type { ButtonState } from "./panelStatus";

export interface PrimaryButtonProps {
  readonly state: ButtonState;
  readonly onClick: () => void;
}

/** Generate, Send or Fix. */
export function PrimaryButton({ state, onClick }: PrimaryButtonProps) {
  return (
    <button type="button" className="ai-button ai-primary" title={state.title} disabled={state.disabled} onClick={onClick}>
      {state.label}
    </button>
  );
}

export interface ApplyButtonProps {
  readonly disabled: boolean;
  readonly onClick: () => void;
}

/** Hands the proposal to the document. */
export function ApplyButton({ disabled, onClick }: ApplyButtonProps) {
  return (
    <button type="button" className="ai-button ai-apply" disabled={disabled} onClick={onClick}>
      {translate("ai.applyButton")}
    </button>
  );
}
