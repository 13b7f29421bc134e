import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type AppSettings, defaultSettings } from "./appSettings";
import { loadSettings } from "./loadSettings";
import { configureSettingsPersistence, saveSettingsNow, saveSettingsSoon } from "./settingsPersistence";
import { MemoryStorage } from "./testDoubles";

const KEY = "tessaline.desktop.settings.v1";

let storage: MemoryStorage;

function withFontSize(fontSize: number): AppSettings {
  return { ...defaultSettings(), fontSize };
}

function writtenFontSizes(): unknown[] {
  return storage.writes.map((write) => (JSON.parse(write.value) as AppSettings).fontSize);
}

beforeEach(() => {
  vi.useFakeTimers();
  storage = new MemoryStorage();
  configureSettingsPersistence({ storage });
});

afterEach(() => {
  configureSettingsPersistence({ storage: null });
  vi.useRealTimers();
});

describe("saveSettingsSoon", () => {
  it("writes once, 250 ms after the last of a burst of calls, with the last record", () => {
    for (let size = 11; size <= 20; size += 1) {
      saveSettingsSoon(withFontSize(size));
      vi.advanceTimersByTime(100);
    }
    expect(storage.writes).toEqual([]);
    vi.advanceTimersByTime(149);
    expect(storage.writes).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(writtenFontSizes()).toEqual([20]);
    vi.advanceTimersByTime(1000);
    expect(storage.writes).toHaveLength(1);
  });

  it("writes under the settings key", () => {
    saveSettingsSoon(withFontSize(16));
    vi.advanceTimersByTime(250);
    expect(storage.writes.map((write) => write.key)).toEqual([KEY]);
  });
});

describe("saveSettingsNow", () => {
  it("writes at once and cancels the pending debounced write", () => {
    saveSettingsSoon(withFontSize(13));
    void saveSettingsNow(withFontSize(17));
    expect(writtenFontSizes()).toEqual([17]);
    vi.advanceTimersByTime(1000);
    expect(writtenFontSizes()).toEqual([17]);
  });

  it("ignores storage that refuses the write, and the next write tries again", () => {
    storage.failWrites = true;
    expect(() => saveSettingsNow(withFontSize(15))).not.toThrow();
    saveSettingsSoon(withFontSize(16));
    expect(() => vi.advanceTimersByTime(250)).not.toThrow();
    storage.failWrites = false;
    void saveSettingsNow(withFontSize(18));
    expect(loadSettings(storage).fontSize).toBe(18);
  });
});

describe("the written settings", () => {
  it("load back as the same record", () => {
    const record: AppSettings = {
      ...defaultSettings(),
      theme: "dark",
      layout: { sidebar: 0.3, ai: 0.2, editor: 0.6 },
      prompts: { ...defaultSettings().prompts, fix: { system: "Fix.", user: "Line one\nLine two" } },
      hasCompletedLLMSetup: false,
    };
    void saveSettingsNow(record);
    expect(loadSettings(storage)).toEqual(record);
  });

  it("keep a stored field this build does not know", () => {
    storage.items.set(KEY, JSON.stringify({ theme: "light", futureOption: [1, 2] }));
    const loaded = loadSettings(storage);
    void saveSettingsNow({ ...loaded, theme: "dark" });
    expect(JSON.parse(storage.items.get(KEY) ?? "")).toMatchObject({ theme: "dark", futureOption: [1, 2] });
  });

  it("hold the API keys empty", () => {
    void saveSettingsNow({ ...defaultSettings(), ollamaApiKey: "a", openAIApiKey: "b", customApiKey: "c" });
    expect(JSON.parse(storage.items.get(KEY) ?? "")).toMatchObject({
      ollamaApiKey: "",
      openAIApiKey: "",
      customApiKey: "",
    });
  });
});
