import { type MouseEvent, useRef, useState } from "react";
import { listModels as listProviderModels, providerLabel as providerDisplayName } from "../../ai";
import type { AiProvider, AppSettings } from "../../foundations/settings";
import { translate } from "../../i18n";
import { AboutPage } from "./AboutPage";
import {
  changeProvider,
  editDraft,
  markSaved,
  openDialogState,
  resetPrompts,
  type SettingsDialogState,
  showPage,
} from "./dialogState";
import { GeneralPage } from "./GeneralPage";
import { ModelsPage } from "./ModelsPage";
import { PreviewPage } from "./PreviewPage";
import { PromptsPage } from "./PromptsPage";
import { SettingsFooter } from "./SettingsFooter";
import { SettingsNav } from "./SettingsNav";
import { useDialogKeeping } from "./useDialogKeeping";
import { type ListModels, useModelRefresh } from "./useModelRefresh";
import "./SettingsDialog.css";

export interface SettingsDialogProps {
  /** The record the dialog opens with; it is copied once, at opening. */
  readonly settings: AppSettings;
  /** Takes the whole edited copy; the dialog stays open. */
  readonly onSave: (settings: AppSettings) => void;
  /** Closes the dialog; edits since the last Save are dropped. */
  readonly onClose: () => void;
  /** The provider's models for the settings being edited; the AI client's by default. */
  readonly listModels?: ListModels;
  /** A provider's display name; the AI client's by default. */
  readonly providerLabel?: (provider: AiProvider) => string;
}

/**
 * The modal settings dialog. Every control edits a private copy of the settings; Save hands the copy
 * over, and closing by ✕, Cancel, Escape or a press on the backdrop drops what was not saved.
 */
export function SettingsDialog({
  settings,
  onSave,
  onClose,
  listModels = listProviderModels,
  providerLabel = providerDisplayName,
}: SettingsDialogProps) {
  const [state, setState] = useState<SettingsDialogState>(() => openDialogState(settings));
  const dialog = useRef<HTMLElement>(null);
  const models = useModelRefresh(listModels, setState);
  useDialogKeeping(dialog, onClose);

  const edit = (fields: Partial<AppSettings>) => setState((current) => editDraft(current, fields));
  const save = () => {
    onSave(state.draft);
    setState(markSaved);
  };
  // Only a press that starts on the backdrop itself closes; one that starts in the box never does.
  const pressBackdrop = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onClose();
  };

  return (
    <div className="dialog-scrim settings-scrim" onMouseDown={pressBackdrop}>
      <section ref={dialog} className="settings-dialog" role="dialog" aria-modal="true" aria-label={translate("settings.title")} tabIndex={-1}>
        <header className="settings-header">
          <h2 className="settings-title">{translate("settings.title")}</h2>
          <button
            type="button"
            className="settings-close"
            aria-label={translate("settings.close")}
            title={translate("common.close")}
            onClick={onClose}
            autoFocus
          >
            ✕
          </button>
        </header>
        <div className="settings-body">
          <SettingsNav page={state.page} onShow={(page) => setState((current) => showPage(current, page))} />
          <div key={state.page} className="settings-content" data-page={state.page}>
            {state.page === "general" && (
              <GeneralPage
                settings={state.draft}
                onEdit={edit}
                onProviderChange={(provider) => {
                  models.forget();
                  setState((current) => changeProvider(current, provider));
                }}
              />
            )}
            {state.page === "models" && (
              <ModelsPage
                settings={state.draft}
                models={state.models}
                status={state.modelStatus}
                providerLabel={providerLabel}
                onRefresh={() => models.refresh(state.draft)}
                onModelChange={(model) => edit({ model })}
              />
            )}
            {state.page === "preview" && <PreviewPage settings={state.draft} onEdit={edit} />}
            {state.page === "prompts" && (
              <PromptsPage
                prompts={state.draft.prompts}
                onChange={(prompts) => edit({ prompts })}
                onReset={() => setState(resetPrompts)}
              />
            )}
            {state.page === "licenses" && <AboutPage />}
          </div>
        </div>
        <SettingsFooter saved={state.saved} onCancel={onClose} onSave={save} />
      </section>
    </div>
  );
}
