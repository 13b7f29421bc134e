import { translate } from "../../i18n";
import { ApplyButton, PrimaryButton } from "./PanelButtons";
import { PanelInput } from "./PanelInput";
import { PanelPlaceholder } from "./PanelPlaceholder";
import { applyDisabled, primaryButton } from "./panelStatus";
import { ProposalBox } from "./ProposalBox";
import { RequestError } from "./RequestError";
import type { TabProps } from "./tabProps";

/** A repaired version of the current source: the proposal or a hint, the optional intent, Fix and Apply. */
export function FixTab({ state, languageName, renderError, configured, onInput, onRun, onApply }: TabProps) {
  const button = primaryButton(translate("ai.fixButton"), {
    configured,
    busy: state.busy,
    needsInput: false,
    input: state.input,
  });
  const hint =
    renderError === null ? translate("ai.fixHintNoError", { language: languageName }) : translate("ai.fixHintWithError");
  return (
    <>
      <div className="ai-tab-body">
        {state.proposal === "" ? (
          <PanelPlaceholder glyph="⌘" title={translate("ai.reviewTitle")} text={hint} />
        ) : (
          <ProposalBox heading={translate("ai.proposedFixHeading")} proposal={state.proposal} />
        )}
        <RequestError error={state.error} />
        <PanelInput
          value={state.input}
          placeholder={translate("ai.fixPlaceholder")}
          ariaLabel={translate("ai.repairIntentAria")}
          onChange={onInput}
        />
      </div>
      <div className="ai-actions">
        <PrimaryButton state={button} onClick={onRun} />
        <ApplyButton disabled={applyDisabled(state.proposal, state.busy)} onClick={onApply} />
      </div>
    </>
  );
}
