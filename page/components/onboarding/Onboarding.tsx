import { useEffect, useId, useRef, useState } from "react";
import { listModels as listServerModels, providerLabel, type AiSettings } from "../../ai";
import { errorText } from "../../foundations/bridge";
import { DEFAULT_SETTINGS, type AiProvider, type AppSettings } from "../../foundations/settings";
import { translate } from "../../i18n";
import { ModelField } from "./ModelField";
import {
  apiKeyOf,
  completedSettings,
  endpointOf,
  hasModel,
  modelsFoundText,
  ONBOARDING_PROVIDERS,
  withApiKey,
  withEndpoint,
  withListedModels,
  withModel,
  withProvider,
} from "./onboardingForm";
// The colour tokens of both appearances live with the application shell.
import "../app/app.css";
import "./Onboarding.css";

export interface OnboardingProps {
  /** The loaded settings; the screen edits a copy. */
  readonly settings: AppSettings;
  /** Called once, by either footer button, with the edited settings marked as set up. */
  readonly onComplete: (settings: AppSettings) => void;
  /** Asks the server which models it offers; the real client unless a test stands in. */
  readonly listModels?: (settings: AiSettings) => Promise<string[]>;
}

/**
 * The first-run screen that connects an AI provider. Nothing is stored until a footer button is pressed;
 * "Set up later" keeps whatever was entered as well.
 */
export function Onboarding({ settings, onComplete, listModels = listServerModels }: OnboardingProps) {
  const [draft, setDraft] = useState<AppSettings>(() => ({ ...settings }));
  const [models, setModels] = useState<readonly string[]>([]);
  const [status, setStatus] = useState("");
  // A listing answers only if no newer listing or provider change came after it.
  const listing = useRef(0);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const ids = useId();
  const fieldId = (name: string) => `${ids}-${name}`;

  const chooseProvider = (provider: AiProvider) => {
    listing.current += 1;
    setDraft((current) => withProvider(current, provider));
    setModels([]);
    setStatus("");
  };

  const refreshModels = () => {
    const request = (listing.current += 1);
    const current = () => mounted.current && listing.current === request;
    setStatus(translate("onboarding.connecting"));
    listModels(draft).then(
      (found) => {
        if (!current()) return;
        setModels(found);
        setStatus(modelsFoundText(found.length));
        setDraft((edited) => withListedModels(edited, found));
      },
      (failure: unknown) => {
        if (!current()) return;
        setModels([]);
        setStatus(errorText(failure));
      },
    );
  };

  const ready = hasModel(draft);
  return (
    <div className={`app onboarding theme-${draft.theme}`}>
      <main className="onboarding-card" aria-labelledby={fieldId("heading")}>
        <span className="onboarding-mark" aria-hidden="true">
          ✦
        </span>
        <p className="onboarding-eyebrow">{translate("onboarding.eyebrow")}</p>
        <h1 id={fieldId("heading")} className="onboarding-heading">
          {translate("onboarding.heading")}
        </h1>
        <p className="onboarding-intro">{translate("onboarding.intro")}</p>

        <label className="onboarding-label" htmlFor={fieldId("provider")}>
          {translate("onboarding.provider")}
        </label>
        <select
          id={fieldId("provider")}
          className="onboarding-control onboarding-provider"
          value={draft.provider}
          onChange={(event) => chooseProvider(event.target.value as AiProvider)}
        >
          {ONBOARDING_PROVIDERS.map((choice) => (
            <option key={choice.value} value={choice.value}>
              {translate(choice.labelKey)}
            </option>
          ))}
        </select>

        <label className="onboarding-label" htmlFor={fieldId("endpoint")}>
          {translate("onboarding.endpoint")}
        </label>
        <input
          id={fieldId("endpoint")}
          className="onboarding-control onboarding-endpoint"
          type="text"
          value={endpointOf(draft)}
          placeholder={DEFAULT_SETTINGS.ollamaEndpoint}
          autoComplete="off"
          spellCheck={false}
          onChange={(event) => setDraft(withEndpoint(draft, event.target.value))}
        />

        <label className="onboarding-label" htmlFor={fieldId("api-key")}>
          {translate("onboarding.apiKey")}
        </label>
        <input
          id={fieldId("api-key")}
          className="onboarding-control onboarding-api-key"
          type="password"
          value={apiKeyOf(draft)}
          placeholder={translate("common.optional")}
          autoComplete="off"
          spellCheck={false}
          onChange={(event) => setDraft(withApiKey(draft, event.target.value))}
        />

        <label className="onboarding-label" htmlFor={fieldId("model")}>
          {translate("onboarding.model")}
        </label>
        <ModelField
          id={fieldId("model")}
          model={draft.model}
          models={models}
          onChange={(model) => setDraft(withModel(draft, model))}
          onRefresh={refreshModels}
        />

        {status === "" ? null : (
          <p className="onboarding-status" role="status">
            {status}
          </p>
        )}

        <footer className="onboarding-footer">
          <button type="button" className="onboarding-button onboarding-skip" onClick={() => onComplete(completedSettings(draft))}>
            {translate("onboarding.skip")}
          </button>
          <button
            type="button"
            className="onboarding-button onboarding-continue is-primary"
            disabled={!ready}
            onClick={() => onComplete(completedSettings(draft))}
          >
            {ready
              ? translate("onboarding.continueWith", { provider: providerLabel(draft.provider) })
              : translate("onboarding.selectModelToContinue")}
          </button>
        </footer>
      </main>
    </div>
  );
}
