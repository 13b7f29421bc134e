import { describe, expect, it } from "vitest";
import { defaultPrompts } from "../../ai";
import { type AppSettings, DEFAULT_SETTINGS, defaultSettings } from "../../foundations/settings";
import {
  changeProvider,
  editDraft,
  markSaved,
  modelsFailed,
  modelsListed,
  modelsRequested,
  openDialogState,
  resetPrompts,
  type SettingsDialogState,
  showPage,
} from "./dialogState";

function settingsWith(fields: Partial<AppSettings>): AppSettings {
  return { ...defaultSettings(), ...fields };
}

function listedState(model: string, models: readonly string[]): SettingsDialogState {
  return modelsListed(modelsRequested(openDialogState(settingsWith({ model }))), models);
}

describe("opening", () => {
  it("starts on General with a deep copy, no models, no status and unsaved", () => {
    const settings = { ...settingsWith({ model: "llama3" }), futureField: { nested: [1, 2] } } as AppSettings;
    const state = openDialogState(settings);
    expect(state).toMatchObject({ page: "general", models: [], modelStatus: { kind: "none" }, saved: false });
    expect(state.draft).toEqual(settings);
    expect(state.draft).not.toBe(settings);
    expect(state.draft.layout).not.toBe(settings.layout);
    expect(state.draft.prompts.fix).not.toBe(settings.prompts.fix);
    expect((state.draft as unknown as { futureField: object }).futureField).not.toBe(
      (settings as unknown as { futureField: object }).futureField,
    );
  });

  it("copies the frozen defaults into a record that later edits can replace", () => {
    const state = editDraft(openDialogState(DEFAULT_SETTINGS), { fontSize: 18 });
    expect(state.draft.fontSize).toBe(18);
    expect(DEFAULT_SETTINGS.fontSize).toBe(14);
  });
});

describe("edits and the saved flag", () => {
  it("an edit makes new records, leaves the one before as it was and clears the saved flag", () => {
    const saved = markSaved(openDialogState(settingsWith({})));
    const edited = editDraft(saved, { fontSize: 19, stream: false });
    expect(saved.saved).toBe(true);
    expect(saved.draft.fontSize).toBe(14);
    expect(edited.saved).toBe(false);
    expect(edited.draft).toMatchObject({ fontSize: 19, stream: false });
  });

  it("showing another page is not an edit", () => {
    const state = showPage(markSaved(openDialogState(settingsWith({}))), "prompts");
    expect(state).toMatchObject({ page: "prompts", saved: true });
  });

  it("resetting the prompts puts a fresh copy of the defaults in the copy, as an edit", () => {
    const changed = { ...defaultPrompts, fix: { system: "mine", user: "mine too" } };
    const state = resetPrompts(markSaved(openDialogState(settingsWith({ prompts: changed }))));
    expect(state.draft.prompts).toEqual(defaultPrompts);
    expect(state.draft.prompts).not.toBe(defaultPrompts);
    expect(state.draft.prompts.generate).not.toBe(defaultPrompts.generate);
    expect(state.saved).toBe(false);
  });
});

describe("provider and model list", () => {
  it("changing the provider empties the model, the list and the status; switching back restores nothing", () => {
    const listed = listedState("llama3", ["llama3", "qwen"]);
    const switched = changeProvider(listed, "custom");
    expect(switched).toMatchObject({ models: [], modelStatus: { kind: "none" }, saved: false });
    expect(switched.draft).toMatchObject({ provider: "custom", model: "" });
    const back = changeProvider(switched, "ollama");
    expect(back.draft).toMatchObject({ provider: "ollama", model: "" });
    expect(back.models).toEqual([]);
  });

  it.each([
    { model: "", models: ["a", "b"], chosen: "a", edit: true },
    { model: "kept", models: ["a", "b"], chosen: "kept", edit: false },
    { model: "", models: [], chosen: "", edit: false },
    { model: "kept", models: [], chosen: "kept", edit: false },
  ])("a listing of $models with model '$model' leaves the model '$chosen'", ({ model, models, chosen, edit }) => {
    const before = markSaved(modelsRequested(openDialogState(settingsWith({ model }))));
    const state = modelsListed(before, models);
    expect(state.draft.model).toBe(chosen);
    expect(state.models).toEqual(models);
    expect(state.modelStatus).toEqual({ kind: "listed", count: models.length });
    expect(state.saved).toBe(!edit);
  });

  it("a failed listing empties the list, keeps the model and carries the message", () => {
    const state = modelsFailed(listedState("qwen", ["qwen"]), "connection refused");
    expect(state.models).toEqual([]);
    expect(state.modelStatus).toEqual({ kind: "failed", message: "connection refused" });
    expect(state.draft.model).toBe("qwen");
  });
});
