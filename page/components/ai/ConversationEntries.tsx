import { translate } from "../../i18n";
import { MarkdownAnswer } from "./MarkdownAnswer";
import type { ConversationEntry } from "./panelState";

/** Answers are signed with the product's name, the same in every interface language. */
const ASSISTANT_NAME = "Tessaline";

/** The Ask conversation as bubbles: the user's questions as plain text on the right, answers formatted. */
export function ConversationEntries({ entries }: { readonly entries: readonly ConversationEntry[] }) {
  return (
    <ol className="ai-entries">
      {entries.map((entry, index) => {
        const fromUser = entry.role === "user";
        return (
          // The list only ever grows at its end, so a position names an entry for good.
          <li key={index} className={fromUser ? "ai-entry is-user" : "ai-entry is-answer"}>
            <span className="ai-entry-role">{fromUser ? translate("ai.youLabel") : ASSISTANT_NAME}</span>
            {fromUser ? <p className="ai-entry-text">{entry.text}</p> : <MarkdownAnswer text={entry.text} />}
          </li>
        );
      })}
    </ol>
  );
}
