import { useId } from "react";
import { translate } from "../../i18n";
import { ApplyButton, PrimaryButton } from "./PanelButtons";
import { PanelInput } from "./PanelInput";
import { applyDisabled, primaryButton } from "./panelStatus";
import { ProposalBox } from "./ProposalBox";
import { RequestError } from "./RequestError";
import type { TabProps } from "./tabProps";

/** New source from a description: the proposal, the description and the Generate and Apply buttons. */
export function GenerateTab({ state, languageName, configured, onInput, onRun, onApply }: TabProps) {
  const inputId = useId();
  const button = primaryButton(translate("ai.generateButton"), {
    configured,
    busy: state.busy,
    needsInput: true,
    input: state.input,
  });
  return (
    <>
      <div className="ai-tab-body">
        {state.proposal === "" ? null : (
          <ProposalBox heading={translate("ai.generatedHeading", { language: languageName })} proposal={state.proposal} />
        )}
        <RequestError error={state.error} />
        <label className="ai-input-label" htmlFor={inputId}>
          {translate("ai.describePrompt")}
        </label>
        <PanelInput
          id={inputId}
          value={state.input}
          placeholder={translate("ai.describePlaceholder", { language: languageName })}
          rows={5}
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
