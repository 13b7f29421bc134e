import {
  type AppSettings,
  type D2LayoutEngine,
  type DiagramTheme,
  type PreviewBackground,
  previewBackgroundColour,
} from "../../foundations/settings";
import { translate } from "../../i18n";
import { SettingCard, SettingGroup } from "./SettingCard";
import { SelectControl, SwitchControl } from "./settingControls";
import { d2LayoutOptions, d2ThemeOptions, diagramThemeOptions, previewBackgroundOptions, withCurrentValue } from "./settingsChoices";

export interface PreviewPageProps {
  readonly settings: AppSettings;
  readonly onEdit: (fields: Partial<AppSettings>) => void;
}

/** How diagrams are drawn: the diagram theme, the D2 options and the background behind the picture. */
export function PreviewPage({ settings, onEdit }: PreviewPageProps) {
  const title = (name: string) => translate(`settings.preview.${name}`);
  const lightTheme = String(settings.d2ThemeId);
  const darkTheme = String(settings.d2DarkThemeId);
  return (
    <>
      <SettingGroup heading={title("mermaidGroup")}>
        <SettingCard title={title("diagramTheme")}>
          <SelectControl
            label={title("diagramTheme")}
            name="mermaidTheme"
            value={settings.mermaidTheme}
            options={withCurrentValue(diagramThemeOptions(), settings.mermaidTheme)}
            onChange={(theme) => onEdit({ mermaidTheme: theme as DiagramTheme })}
          />
        </SettingCard>
      </SettingGroup>
      <SettingGroup heading={title("d2Group")}>
        <SettingCard title={title("lightTheme")}>
          <SelectControl
            label={title("lightTheme")}
            name="d2ThemeId"
            value={lightTheme}
            options={withCurrentValue(d2ThemeOptions(), lightTheme)}
            onChange={(id) => onEdit({ d2ThemeId: Number(id) })}
          />
        </SettingCard>
        <SettingCard title={title("darkTheme")}>
          <SelectControl
            label={title("darkTheme")}
            name="d2DarkThemeId"
            value={darkTheme}
            options={withCurrentValue(d2ThemeOptions(), darkTheme)}
            onChange={(id) => onEdit({ d2DarkThemeId: Number(id) })}
          />
        </SettingCard>
        <SettingCard title={title("layoutEngine")}>
          <SelectControl
            label={title("layoutEngine")}
            name="d2Layout"
            value={settings.d2Layout}
            options={withCurrentValue(d2LayoutOptions(), settings.d2Layout)}
            onChange={(layout) => onEdit({ d2Layout: layout as D2LayoutEngine })}
          />
        </SettingCard>
        <SettingCard title={title("sketchStyle")} description={title("sketchStyleDesc")} compact>
          <SwitchControl label={title("sketchStyle")} name="d2Sketch" value={settings.d2Sketch} onChange={(d2Sketch) => onEdit({ d2Sketch })} />
        </SettingCard>
      </SettingGroup>
      <SettingGroup heading={title("canvasGroup")}>
        <SettingCard title={title("background")} description={title("backgroundDesc")}>
          <span className="settings-background">
            <span
              className="settings-swatch"
              aria-hidden="true"
              style={{ background: previewBackgroundColour(settings.previewBackground) }}
            />
            <SelectControl
              label={title("background")}
              name="previewBackground"
              value={settings.previewBackground}
              options={withCurrentValue(previewBackgroundOptions(), settings.previewBackground)}
              onChange={(background) => onEdit({ previewBackground: background as PreviewBackground })}
            />
          </span>
        </SettingCard>
      </SettingGroup>
    </>
  );
}
