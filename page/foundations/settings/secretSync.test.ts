import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { type AppSettings, defaultSettings } from "./appSettings";
import { loadSettings } from "./loadSettings";
import { loadSettingsSecrets, settingsSecretsWritten } from "./secretSync";
import { configureSettingsPersistence, saveSettingsNow } from "./settingsPersistence";
import { FakeSecretStore, MemoryStorage } from "./testDoubles";

const KEY = "tessaline.desktop.settings.v1";
const OLLAMA = "tessaline.ai.ollamaApiKey";
const OPENAI = "tessaline.ai.openAIApiKey";
const CUSTOM = "tessaline.ai.customApiKey";

let storage: MemoryStorage;
let secrets: FakeSecretStore;

function start(stored: Record<string, string> = {}): void {
  secrets = new FakeSecretStore(stored);
  configureSettingsPersistence({ storage, secrets });
}

/** What the page does at start: the settings text, then the keys from the credential store. */
async function loadAtStart(): Promise<AppSettings> {
  return loadSettingsSecrets(loadSettings(storage), secrets);
}

function storedText(): Record<string, unknown> {
  return JSON.parse(storage.items.get(KEY) ?? "{}") as Record<string, unknown>;
}

beforeEach(() => {
  storage = new MemoryStorage();
  start();
});

afterEach(() => {
  configureSettingsPersistence({ storage: null });
});

describe("API keys in the credential store", () => {
  it("are written there, not into the settings text, and load back at the next start", async () => {
    const loaded = await loadAtStart();
    await saveSettingsNow({ ...loaded, openAIApiKey: "sk-live", customApiKey: "c-key" });
    expect(storedText()).toMatchObject({ ollamaApiKey: "", openAIApiKey: "", customApiKey: "" });
    expect(storage.items.get(KEY)).not.toContain("sk-live");
    expect(Object.fromEntries(secrets.entries)).toEqual({ [OPENAI]: "sk-live", [CUSTOM]: "c-key" });

    configureSettingsPersistence({ storage, secrets });
    expect(await loadAtStart()).toMatchObject({ ollamaApiKey: "", openAIApiKey: "sk-live", customApiKey: "c-key" });
  });

  it("take the store's value over one left in the settings text", async () => {
    start({ [OLLAMA]: "from-store" });
    storage.items.set(KEY, JSON.stringify({ ollamaApiKey: "from-text" }));
    expect((await loadAtStart()).ollamaApiKey).toBe("from-store");
  });

  it("move from the settings text of earlier versions into the store with the next write", async () => {
    storage.items.set(KEY, JSON.stringify({ theme: "dark", ollamaApiKey: "old-key" }));
    const loaded = await loadAtStart();
    expect(loaded.ollamaApiKey).toBe("old-key");
    await saveSettingsNow(loaded);
    expect(secrets.entries.get(OLLAMA)).toBe("old-key");
    expect(storedText()).toMatchObject({ theme: "dark", ollamaApiKey: "" });
  });

  it("are written only when they differ from what the store holds", async () => {
    start({ [OLLAMA]: "same" });
    const loaded = await loadAtStart();
    await saveSettingsNow({ ...loaded, theme: "dark" });
    await saveSettingsNow({ ...loaded, customApiKey: "new" });
    await saveSettingsNow({ ...loaded, customApiKey: "new", theme: "light" });
    expect(secrets.changes()).toEqual([`write ${CUSTOM}`]);
  });

  it("are removed from the store when emptied", async () => {
    start({ [OLLAMA]: "old", [OPENAI]: "keep" });
    const loaded = await loadAtStart();
    await saveSettingsNow({ ...loaded, ollamaApiKey: "" });
    expect(secrets.changes()).toEqual([`remove ${OLLAMA}`]);
    expect(Object.fromEntries(secrets.entries)).toEqual({ [OPENAI]: "keep" });
  });

  it("end up as the last record had them when an earlier store write is slow", async () => {
    await loadAtStart();
    let finishSlowWrite = (): void => undefined;
    const slowWrite = new Promise<void>((resolve) => {
      finishSlowWrite = resolve;
    });
    const write = secrets.write.bind(secrets);
    secrets.write = async (name, value) => {
      if (value === "first") await slowWrite;
      return write(name, value);
    };
    void saveSettingsNow({ ...defaultSettings(), customApiKey: "first" });
    await Promise.resolve();
    void saveSettingsNow({ ...defaultSettings(), customApiKey: "second" });
    finishSlowWrite();
    await settingsSecretsWritten();
    expect(secrets.entries.get(CUSTOM)).toBe("second");
  });
});

describe("API keys when the credential store fails", () => {
  it("keep the record's values when the store cannot be read", async () => {
    storage.items.set(KEY, JSON.stringify({ openAIApiKey: "from-text" }));
    secrets.failing = true;
    await expect(loadAtStart()).resolves.toMatchObject({ openAIApiKey: "from-text", ollamaApiKey: "" });
  });

  it("leave the settings text written and are tried again with the next write", async () => {
    await loadAtStart();
    secrets.failing = true;
    await expect(saveSettingsNow({ ...defaultSettings(), theme: "dark", ollamaApiKey: "k" })).resolves.toBeUndefined();
    expect(storedText()).toMatchObject({ theme: "dark", ollamaApiKey: "" });
    expect(secrets.entries.size).toBe(0);

    secrets.failing = false;
    await saveSettingsNow({ ...defaultSettings(), theme: "dark", ollamaApiKey: "k" });
    expect(secrets.entries.get(OLLAMA)).toBe("k");
  });

  it("are not removed from a store whose content could not be read", async () => {
    start({ [OLLAMA]: "precious" });
    secrets.failing = true;
    const loaded = await loadAtStart();
    secrets.failing = false;
    await saveSettingsNow(loaded);
    expect(secrets.entries.get(OLLAMA)).toBe("precious");
  });
});

describe("API keys while the store is still being read", () => {
  it("are not touched by a write of the record that does not have them yet", async () => {
    start({ [OLLAMA]: "precious" });
    const early = loadSettings(storage);
    const loading = loadSettingsSecrets(early, secrets);
    await saveSettingsNow({ ...early, theme: "dark" });
    const loaded = await loading;
    expect(secrets.changes()).toEqual([]);
    expect(loaded.ollamaApiKey).toBe("precious");
  });
});

describe("API keys without a credential store", () => {
  it("stay out of the settings text and nothing else is asked", async () => {
    configureSettingsPersistence({ storage });
    await saveSettingsNow({ ...defaultSettings(), ollamaApiKey: "k" });
    expect(storedText()).toMatchObject({ ollamaApiKey: "" });
    expect(secrets.calls).toEqual([]);
  });
});
