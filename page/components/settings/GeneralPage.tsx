import { apiKeyField, endpointField } from "../../ai";
import {
  type AiProvider,
  type AppearanceTheme,
  type AppSettings,
  DEFAULT_SETTINGS,
  FONT_SIZE_RANGE,
  TEMPERATURE_RANGE,
} from "../../foundations/settings";
import { translate } from "../../i18n";
import { SettingCard, SettingGroup, SettingsNote } from "./SettingCard";
import { SelectControl, SliderControl, SwitchControl, TextControl } from "./settingControls";
import { appThemeOptions, languageOptions, providerOptions, withCurrentValue } from "./settingsChoices";

export interface GeneralPageProps {
  readonly settings: AppSettings;
  readonly onEdit: (fields: Partial<AppSettings>) => void;
  readonly onProviderChange: (provider: AiProvider) => void;
}

const pixels = (value: number) => `${value}px`;
const oneDecimal = (value: number) => value.toFixed(1);

/** Appearance, interface language and the AI provider. */
export function GeneralPage({ settings, onEdit, onProviderChange }: GeneralPageProps) {
  const title = (name: string) => translate(`settings.general.${name}`);
  return (
    <>
      <SettingGroup heading={title("appearanceGroup")}>
        <SettingCard title={title("appTheme")} description={title("appThemeDesc")}>
          <SelectControl
            label={title("appTheme")}
            name="theme"
            value={settings.theme}
            options={withCurrentValue(appThemeOptions(), settings.theme)}
            onChange={(theme) => onEdit({ theme: theme as AppearanceTheme })}
          />
        </SettingCard>
        <SettingCard title={title("fontSize")} description={title("fontSizeDesc")}>
          <SliderControl
            label={title("fontSize")}
            name="fontSize"
            value={settings.fontSize}
            range={FONT_SIZE_RANGE}
            format={pixels}
            onChange={(fontSize) => onEdit({ fontSize })}
          />
        </SettingCard>
        <SettingCard title={title("liveRender")} description={title("liveRenderDesc")} compact>
          <SwitchControl
            label={title("liveRender")}
            name="liveRender"
            value={settings.liveRender}
            onChange={(liveRender) => onEdit({ liveRender })}
          />
        </SettingCard>
      </SettingGroup>
      <SettingGroup heading={title("languageGroup")}>
        <SettingCard title={title("language")} description={title("languageDesc")}>
          <SelectControl
            label={title("language")}
            name="language"
            value={settings.language}
            options={withCurrentValue(languageOptions(), settings.language)}
            onChange={(language) => onEdit({ language })}
          />
        </SettingCard>
      </SettingGroup>
      <SettingGroup heading={title("aiGroup")}>
        <SettingCard title={title("provider")} description={title("providerDesc")}>
          <SelectControl
            label={title("provider")}
            name="provider"
            value={settings.provider}
            options={withCurrentValue(providerOptions(), settings.provider)}
            onChange={(provider) => onProviderChange(provider as AiProvider)}
          />
        </SettingCard>
        {settings.provider === "localEngine" ? (
          <SettingsNote>{title("builtInNote")}</SettingsNote>
        ) : (
          <ProviderCards settings={settings} onEdit={onEdit} />
        )}
      </SettingGroup>
    </>
  );
}

/** Endpoint, key, temperature and streaming: what a provider with a server needs. */
function ProviderCards({ settings, onEdit }: Pick<GeneralPageProps, "settings" | "onEdit">) {
  const title = (name: string) => translate(`settings.general.${name}`);
  const endpoint = endpointField(settings.provider);
  const apiKey = apiKeyField(settings.provider);
  return (
    <>
      <SettingCard title={title("endpoint")}>
        <TextControl
          label={title("endpoint")}
          name={endpoint}
          value={settings[endpoint]}
          placeholder={DEFAULT_SETTINGS.ollamaEndpoint}
          onChange={(value) => onEdit({ [endpoint]: value })}
        />
      </SettingCard>
      <SettingCard title={title("apiKey")} description={title("apiKeyDesc")}>
        <TextControl
          label={title("apiKey")}
          name={apiKey}
          value={settings[apiKey]}
          placeholder={translate("common.optional")}
          masked
          onChange={(value) => onEdit({ [apiKey]: value })}
        />
      </SettingCard>
      <SettingCard title={title("temperature")} description={title("temperatureDesc")}>
        <SliderControl
          label={title("temperature")}
          name="temperature"
          value={settings.temperature}
          range={TEMPERATURE_RANGE}
          format={oneDecimal}
          onChange={(temperature) => onEdit({ temperature })}
        />
      </SettingCard>
      <SettingCard title={title("streamResponses")} description={title("streamResponsesDesc")} compact>
        <SwitchControl
          label={title("streamResponses")}
          name="stream"
          value={settings.stream}
          onChange={(stream) => onEdit({ stream })}
        />
      </SettingCard>
    </>
  );
}
