import { translate } from "../../i18n";
import { modelChoices } from "./onboardingForm";

export interface ModelFieldProps {
  readonly id: string;
  readonly model: string;
  /** The models the last listing found; empty before one and after a failure. */
  readonly models: readonly string[];
  readonly onChange: (model: string) => void;
  readonly onRefresh: () => void;
}

/** A choice among the listed models, or a free input while there is no list; Refresh models beside it. */
export function ModelField({ id, model, models, onChange, onRefresh }: ModelFieldProps) {
  return (
    <div className="onboarding-model-row">
      {models.length > 0 ? (
        <select id={id} className="onboarding-control onboarding-model" value={model} onChange={(event) => onChange(event.target.value)}>
          {modelChoices(models, model).map((choice) => (
            <option key={choice} value={choice}>
              {choice}
            </option>
          ))}
        </select>
      ) : (
        <input
          id={id}
          className="onboarding-control onboarding-model"
          type="text"
          value={model}
          placeholder={translate("settings.models.modelPlaceholder")}
          autoComplete="off"
          spellCheck={false}
          onChange={(event) => onChange(event.target.value)}
        />
      )}
      <button type="button" className="onboarding-button onboarding-refresh" onClick={onRefresh}>
        {translate("onboarding.refreshModels")}
      </button>
    </div>
  );
}
