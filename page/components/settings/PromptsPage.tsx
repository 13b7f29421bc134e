import { useId } from "react";
import { PROMPT_NAMES, type PromptName, type PromptSet, type PromptTemplate } from "../../ai";
import { translate } from "../../i18n";
import { type PromptPart, withPromptText } from "./promptEdits";
import { SettingsNote } from "./SettingCard";

export interface PromptsPageProps {
  readonly prompts: PromptSet;
  readonly onChange: (prompts: PromptSet) => void;
  /** Puts the default templates in the edited copy; like any edit, kept only by Save. */
  readonly onReset: () => void;
}

const PARTS: readonly { readonly part: PromptPart; readonly labelKey: string }[] = [
  { part: "system", labelKey: "settings.prompts.systemPrompt" },
  { part: "user", labelKey: "settings.prompts.userPrompt" },
];

/** The templates sent to the AI provider, one block per action. */
export function PromptsPage({ prompts, onChange, onReset }: PromptsPageProps) {
  return (
    <>
      <SettingsNote>{translate("settings.prompts.note")}</SettingsNote>
      {PROMPT_NAMES.map((name) => (
        <PromptBlock
          key={name}
          name={name}
          template={prompts[name]}
          onChange={(part, text) => onChange(withPromptText(prompts, name, part, text))}
        />
      ))}
      <div className="settings-prompts-actions">
        <button type="button" className="settings-button settings-reset-prompts" onClick={onReset}>
          {translate("settings.prompts.reset")}
        </button>
      </div>
    </>
  );
}

interface PromptBlockProps {
  readonly name: PromptName;
  readonly template: PromptTemplate;
  readonly onChange: (part: PromptPart, text: string) => void;
}

function PromptBlock({ name, template, onChange }: PromptBlockProps) {
  const id = useId();
  return (
    <section className="settings-prompt" data-prompt={name} aria-labelledby={`${id}-heading`}>
      <h3 id={`${id}-heading`} className="settings-group-heading">
        {translate(`settings.prompts.${name}`)}
      </h3>
      {PARTS.map(({ part, labelKey }) => (
        <div key={part} className="settings-prompt-field">
          <label htmlFor={`${id}-${part}`} className="settings-prompt-label">
            {translate(labelKey)}
          </label>
          <textarea
            id={`${id}-${part}`}
            className="settings-prompt-text"
            name={`prompts.${name}.${part}`}
            spellCheck={false}
            rows={part === "system" ? 4 : 8}
            value={template[part]}
            onChange={(event) => onChange(part, event.currentTarget.value)}
          />
        </div>
      ))}
    </section>
  );
}
