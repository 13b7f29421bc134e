// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { type AppSettings, defaultSettings } from "../../foundations/settings";
import { find, mount, type Mounted } from "../menus/testing/mount";
import type { ModelStatus } from "./dialogState";
import { ModelsPage } from "./ModelsPage";
import { setValue } from "./testing/dialogHarness";

let mounted: Mounted | undefined;

afterEach(() => {
  mounted?.unmount();
  mounted = undefined;
});

function show(model: string, models: readonly string[], status: ModelStatus = { kind: "listed", count: models.length }) {
  const onModelChange = vi.fn<(model: string) => void>();
  const settings: AppSettings = { ...defaultSettings(), model };
  mounted = mount(
    <ModelsPage settings={settings} models={models} status={status} providerLabel={() => "Ollama"} onRefresh={vi.fn()} onModelChange={onModelChange} />,
  );
  return { onModelChange, select: () => find<HTMLSelectElement>(mounted!.container, "select[name=model]") };
}

const entries = (select: HTMLSelectElement) => [...select.options].map((option) => [option.value, option.text]);

describe("ModelsPage model choice", () => {
  it.each([
    ["empty: an empty 'Select a model' entry comes first and is shown", "", [["", "Select a model"], ["llama3", "llama3"], ["qwen", "qwen"]]],
    ["chosen: only the listed models", "qwen", [["llama3", "llama3"], ["qwen", "qwen"]]],
    ["one the listing did not name: that model in front", "mine", [["mine", "mine"], ["llama3", "llama3"], ["qwen", "qwen"]]],
  ])("with the model %s", (_case, model, expected) => {
    const { select } = show(model, ["llama3", "qwen"]);
    expect(entries(select())).toEqual(expected);
    expect(select().value).toBe(model);
  });

  it("choosing a model reports it", () => {
    const { select, onModelChange } = show("", ["llama3", "qwen"]);
    setValue(select(), "qwen");
    expect(onModelChange).toHaveBeenCalledWith("qwen");
  });
});
