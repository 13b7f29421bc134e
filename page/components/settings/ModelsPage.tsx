import type { AiProvider, AppSettings } from "../../foundations/settings";
import { translate } from "../../i18n";
import type { ModelStatus } from "./dialogState";
import { modelCardDescription } from "./modelStatusText";
import { SettingCard, SettingGroup, SettingsNote } from "./SettingCard";
import { SelectControl, TextControl } from "./settingControls";
import { type ChoiceOption, withCurrentValue } from "./settingsChoices";

export interface ModelsPageProps {
  readonly settings: AppSettings;
  /** The last listing; empty before any and after a failed one. */
  readonly models: readonly string[];
  readonly status: ModelStatus;
  readonly providerLabel: (provider: AiProvider) => string;
  readonly onRefresh: () => void;
  readonly onModelChange: (model: string) => void;
}

/** Lists the provider's models and chooses one, or takes a model identifier as typed. */
export function ModelsPage({ settings, models, status, providerLabel, onRefresh, onModelChange }: ModelsPageProps) {
  const text = (name: string, values?: Record<string, unknown>) => translate(`settings.models.${name}`, values);
  return (
    <SettingGroup heading={text("heading")}>
      {settings.provider === "localEngine" ? (
        <SettingsNote>{text("unavailableNote")}</SettingsNote>
      ) : (
        <>
          <SettingCard
            title={text("availableModels")}
            description={text("availableModelsDesc", { provider: providerLabel(settings.provider) })}
          >
            <button type="button" className="settings-button settings-refresh" onClick={onRefresh}>
              {translate("common.refresh")}
            </button>
          </SettingCard>
          <SettingCard title={text("model")} description={modelCardDescription(status)}>
            {models.length === 0 ? (
              <TextControl
                label={text("model")}
                name="model"
                value={settings.model}
                placeholder={text("modelPlaceholder")}
                onChange={onModelChange}
              />
            ) : (
              <SelectControl
                label={text("model")}
                name="model"
                value={settings.model}
                options={modelOptions(models, settings.model)}
                onChange={onModelChange}
              />
            )}
          </SettingCard>
        </>
      )}
    </SettingGroup>
  );
}

/** While no model is chosen, an empty entry comes first and is the one shown. */
function modelOptions(models: readonly string[], model: string): readonly ChoiceOption[] {
  const listed = models.map((name) => ({ value: name, label: name }));
  return model === "" ? [{ value: "", label: translate("settings.models.selectModel") }, ...listed] : withCurrentValue(listed, model);
}
