/**
 * What the settings dialog keeps while it is open: the edited copy of the settings, the page shown,
 * the last model listing and its status, and whether the copy was just saved. Every change gives a
 * new state record.
 */

import { copyDefaultPrompts } from "../../ai";
import type { AiProvider, AppSettings } from "../../foundations/settings";
import type { SettingsPage } from "./settingsPages";

/** The model card's status line; translated when drawn. */
export type ModelStatus =
  | { readonly kind: "none" }
  | { readonly kind: "loading" }
  | { readonly kind: "listed"; readonly count: number }
  | { readonly kind: "failed"; readonly message: string };

export interface SettingsDialogState {
  /** The copy every control edits; handed over whole on Save. */
  readonly draft: AppSettings;
  readonly page: SettingsPage;
  /** The model identifiers of the last successful listing. */
  readonly models: readonly string[];
  readonly modelStatus: ModelStatus;
  /** Set by Save, cleared by the next edit. */
  readonly saved: boolean;
}

const NO_STATUS: ModelStatus = { kind: "none" };

/**
 * A copy of the record that shares nothing with it, fields this build does not know included, so
 * that nothing the dialog does reaches the record it was opened with.
 */
export function copySettings(settings: AppSettings): AppSettings {
  return structuredClone(settings);
}

export function openDialogState(settings: AppSettings): SettingsDialogState {
  return { draft: copySettings(settings), page: "general", models: [], modelStatus: NO_STATUS, saved: false };
}

export function showPage(state: SettingsDialogState, page: SettingsPage): SettingsDialogState {
  return { ...state, page };
}

/** Any edit of the copy; it is no longer the saved one. */
export function editDraft(state: SettingsDialogState, fields: Partial<AppSettings>): SettingsDialogState {
  return { ...state, draft: { ...state.draft, ...fields }, saved: false };
}

/** Another provider starts without a model and without the listing of the one before. */
export function changeProvider(state: SettingsDialogState, provider: AiProvider): SettingsDialogState {
  return { ...editDraft(state, { provider, model: "" }), models: [], modelStatus: NO_STATUS };
}

export function resetPrompts(state: SettingsDialogState): SettingsDialogState {
  return editDraft(state, { prompts: copyDefaultPrompts() });
}

export function markSaved(state: SettingsDialogState): SettingsDialogState {
  return { ...state, saved: true };
}

export function modelsRequested(state: SettingsDialogState): SettingsDialogState {
  return { ...state, modelStatus: { kind: "loading" } };
}

/** A listing arrived; without a model yet, the first one listed is chosen, which is an edit. */
export function modelsListed(state: SettingsDialogState, models: readonly string[]): SettingsDialogState {
  const listed: SettingsDialogState = { ...state, models: [...models], modelStatus: { kind: "listed", count: models.length } };
  const first = models[0];
  return state.draft.model === "" && first !== undefined ? editDraft(listed, { model: first }) : listed;
}

/** A failed listing leaves no choices; the model typed or chosen before stays. */
export function modelsFailed(state: SettingsDialogState, message: string): SettingsDialogState {
  return { ...state, models: [], modelStatus: { kind: "failed", message } };
}
