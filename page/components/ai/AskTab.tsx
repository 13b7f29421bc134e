import { useRef } from "react";
import { translate } from "../../i18n";
import { ConversationEntries } from "./ConversationEntries";
import { PrimaryButton } from "./PanelButtons";
import { PanelInput } from "./PanelInput";
import { PanelPlaceholder } from "./PanelPlaceholder";
import { askStatusText, primaryButton } from "./panelStatus";
import { RequestError } from "./RequestError";
import type { TabProps } from "./tabProps";
import { useScrollToBottom } from "./useScrollToBottom";

/** Questions about the diagram: the conversation, kept scrolled to its latest entry, and the question input. */
export function AskTab({ state, renderError, configured, onInput, onRun }: TabProps) {
  const conversation = useRef<HTMLDivElement>(null);
  // Mounting is the switch to this tab; later, every new entry or error.
  useScrollToBottom(conversation, true, [state.conversation, state.error]);
  const button = primaryButton(translate("ai.sendButton"), {
    configured,
    busy: state.busy,
    needsInput: true,
    input: state.input,
  });
  return (
    <>
      <div className="ai-tab-body ai-conversation" ref={conversation}>
        {state.conversation.length === 0 ? (
          <PanelPlaceholder
            glyph="◌"
            title={translate("ai.askEmptyTitle")}
            text={askStatusText(state.error, renderError, configured)}
          />
        ) : (
          <ConversationEntries entries={state.conversation} />
        )}
        <RequestError error={state.error} />
      </div>
      <div className="ai-composer">
        <PanelInput
          value={state.input}
          placeholder={translate("ai.askPlaceholder")}
          ariaLabel={translate("ai.askPlaceholder")}
          onChange={onInput}
        />
        <div className="ai-actions is-end">
          <PrimaryButton state={button} onClick={onRun} />
        </div>
      </div>
    </>
  );
}
