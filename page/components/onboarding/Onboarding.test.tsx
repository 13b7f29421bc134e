// @vitest-environment jsdom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AiSettings } from "../../ai";
import { defaultSettings, type AppSettings } from "../../foundations/settings";
import { Onboarding } from "./Onboarding";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let host: HTMLDivElement;
let root: Root;

beforeEach(() => {
  host = document.createElement("div");
  document.body.append(host);
  root = createRoot(host);
});

afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

function show(settings: AppSettings = defaultSettings(), listModels = vi.fn<(settings: AiSettings) => Promise<string[]>>()) {
  const onComplete = vi.fn<(settings: AppSettings) => void>();
  act(() => root.render(<Onboarding settings={settings} onComplete={onComplete} listModels={listModels} />));
  return { onComplete, listModels };
}

const query = <T extends Element = HTMLElement>(selector: string) => host.querySelector<T>(selector);
const provider = () => query<HTMLSelectElement>(".onboarding-provider")!;
const endpoint = () => query<HTMLInputElement>(".onboarding-endpoint")!;
const apiKey = () => query<HTMLInputElement>(".onboarding-api-key")!;
const model = () => query<HTMLInputElement | HTMLSelectElement>(".onboarding-model")!;
const status = () => query(".onboarding-status")?.textContent ?? null;
const continueButton = () => query<HTMLButtonElement>(".onboarding-continue")!;
const completion = (onComplete: ReturnType<typeof show>["onComplete"]) => onComplete.mock.calls[0]?.[0];

function type(field: HTMLInputElement, text: string) {
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(field, text);
    field.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

function choose(field: HTMLSelectElement, value: string) {
  act(() => {
    field.value = value;
    field.dispatchEvent(new Event("change", { bubbles: true }));
  });
}

async function refresh() {
  await act(async () => query<HTMLButtonElement>(".onboarding-refresh")!.click());
}

describe("Onboarding form", () => {
  it("introduces itself and offers the three servers, an empty model and no way on without one", () => {
    show();
    expect(
      [".onboarding-mark", ".onboarding-eyebrow", ".onboarding-heading", ".onboarding-intro"].map(
        (selector) => query(selector)?.textContent,
      ),
    ).toEqual([
      "✦",
      "TESSALINE DESKTOP",
      "Connect your AI provider",
      "Choose a locally hosted or compatible LLM service to enable Generate, Ask, and Fix. Your settings stay on this device.",
    ]);
    expect([...provider().options].map((option) => [option.value, option.textContent])).toEqual([
      ["ollama", "Ollama"],
      ["openAICompatible", "LM Studio"],
      ["custom", "Custom OpenAI-compatible"],
    ]);
    expect([endpoint().value, endpoint().placeholder]).toEqual(["http://localhost:11434", "http://localhost:11434"]);
    expect([apiKey().type, apiKey().autocomplete, apiKey().placeholder]).toEqual(["password", "off", "Optional"]);
    expect([model().tagName, model().value, (model() as HTMLInputElement).placeholder]).toEqual([
      "INPUT",
      "",
      "Refresh models or enter a model ID",
    ]);
    expect(status()).toBeNull();
    expect(query(".onboarding-skip")?.textContent).toBe("Set up later");
    expect([continueButton().textContent, continueButton().disabled]).toEqual(["Select a model to continue", true]);
    const labels = [...host.querySelectorAll("label")].map((label) => [label.textContent, label.htmlFor]);
    expect(labels).toEqual([
      ["Provider", provider().id],
      ["Endpoint", endpoint().id],
      ["API key", apiKey().id],
      ["Model", model().id],
    ]);
  });

  it.each(["light", "dark", "system"] as const)("follows the %s app appearance", (theme) => {
    show({ ...defaultSettings(), theme });
    expect(query(".onboarding")?.className).toBe(`app onboarding theme-${theme}`);
  });

  it.each([
    ["", "Select a model to continue", true],
    ["   ", "Select a model to continue", true],
    ["llama3", "Continue with Ollama", false],
  ])("with the model %j the confirm button reads %j (disabled: %s)", (typed, text, disabled) => {
    show();
    type(model() as HTMLInputElement, typed);
    expect([continueButton().textContent, continueButton().disabled]).toEqual([text, disabled]);
  });

  it.each([
    ["ollama", "ollamaEndpoint", "ollamaApiKey"],
    ["openAICompatible", "openAICompatibleEndpoint", "openAIApiKey"],
    ["custom", "customEndpoint", "customApiKey"],
  ] as const)("with %s the Endpoint and API key edit %s and %s, leaving the others", (chosen, endpointKey, keyKey) => {
    const settings = { ...defaultSettings(), provider: "custom" as const, customApiKey: "old-key" };
    const { onComplete } = show(settings);
    choose(provider(), chosen);
    expect(endpoint().value).toBe(settings[endpointKey]);
    type(endpoint(), " http://gpu-box:9000/v1 ");
    type(apiKey(), "sk-123");
    type(model() as HTMLInputElement, "qwen");
    act(() => continueButton().click());
    const done = completion(onComplete)!;
    expect([done.provider, done[endpointKey], done[keyKey], done.model]).toEqual([chosen, " http://gpu-box:9000/v1 ", "sk-123", "qwen"]);
    const untouched = (["ollamaEndpoint", "openAICompatibleEndpoint", "customEndpoint", "ollamaApiKey", "openAIApiKey", "customApiKey"] as const)
      .filter((key) => key !== endpointKey && key !== keyKey)
      .map((key) => [key, done[key]]);
    expect(untouched).toEqual(untouched.map(([key]) => [key, settings[key as keyof AppSettings]]));
  });

  it("choosing another provider clears the model, the model list and the status line", async () => {
    const { listModels, onComplete } = show();
    listModels.mockResolvedValueOnce(["llama3", "mistral"]);
    await refresh();
    expect([model().tagName, model().value, status()]).toEqual(["SELECT", "llama3", "2 models found"]);
    choose(provider(), "openAICompatible");
    expect([model().tagName, model().value, status()]).toEqual(["INPUT", "", null]);
    expect(endpoint().value).toBe("http://localhost:8000/v1");
    act(() => query<HTMLButtonElement>(".onboarding-skip")!.click());
    expect(completion(onComplete)).toMatchObject({ provider: "openAICompatible", model: "" });
  });
});

describe("Onboarding model listing", () => {
  it("shows Connecting… while it asks the server, with the settings as edited so far", async () => {
    const listing = deferred<string[]>();
    const { listModels } = show(defaultSettings(), vi.fn(() => listing.promise));
    type(endpoint(), "http://127.0.0.1:11434/");
    type(apiKey(), "secret");
    await refresh();
    expect(status()).toBe("Connecting…");
    expect(listModels).toHaveBeenCalledExactlyOnceWith(
      expect.objectContaining({ provider: "ollama", ollamaEndpoint: "http://127.0.0.1:11434/", ollamaApiKey: "secret" }),
    );
    await act(async () => listing.resolve(["phi3"]));
    expect([status(), model().value]).toEqual(["1 model found", "phi3"]);
  });

  it.each([
    ["chooses the first model when none is set", "", ["mistral", "llama3"], "2 models found", "mistral"],
    ["chooses the first model when the model is blank", "  ", ["mistral"], "1 model found", "mistral"],
    ["keeps a model already set", "llama3", ["mistral", "llama3"], "2 models found", "llama3"],
    ["keeps a model the server does not list", "gemma", ["mistral"], "1 model found", "gemma"],
    ["keeps no model for an empty list", "", [], "No models found at this endpoint.", ""],
  ])("%s", async (_case, before, listed, text, after) => {
    const { listModels, onComplete } = show({ ...defaultSettings(), model: before });
    listModels.mockResolvedValueOnce(listed);
    await refresh();
    expect([status(), model().value]).toEqual([text, after]);
    expect(model().tagName).toBe(listed.length > 0 ? "SELECT" : "INPUT");
    act(() => query<HTMLButtonElement>(".onboarding-skip")!.click());
    expect(completion(onComplete)?.model).toBe(after);
  });

  it("offers the listed models and changes the model by choice", async () => {
    const { listModels } = show();
    listModels.mockResolvedValueOnce(["mistral", "llama3"]);
    await refresh();
    expect([...(model() as HTMLSelectElement).options].map((option) => option.value)).toEqual(["mistral", "llama3"]);
    choose(model() as HTMLSelectElement, "llama3");
    expect(continueButton().textContent).toBe("Continue with Ollama");
    expect(model().value).toBe("llama3");
  });

  it("on failure empties the list and shows the message, without blocking completion", async () => {
    const { listModels, onComplete } = show();
    listModels.mockResolvedValueOnce(["mistral"]).mockRejectedValueOnce(new Error("Failed to fetch"));
    await refresh();
    await refresh();
    expect([status(), model().tagName, model().value]).toEqual(["Failed to fetch", "INPUT", "mistral"]);
    act(() => continueButton().click());
    expect(completion(onComplete)).toMatchObject({ model: "mistral", hasCompletedLLMSetup: true });
  });

  it.each([
    ["a list", (listing: ReturnType<typeof deferred<string[]>>) => listing.resolve(["llama3"])],
    ["a failure", (listing: ReturnType<typeof deferred<string[]>>) => listing.reject(new Error("Failed to fetch"))],
  ])("ignores %s that arrives after the provider changed", async (_case, answer) => {
    const listing = deferred<string[]>();
    show(defaultSettings(), vi.fn(() => listing.promise));
    await refresh();
    choose(provider(), "custom");
    await act(async () => answer(listing));
    expect([status(), model().tagName, model().value]).toEqual([null, "INPUT", ""]);
  });
});

describe("Onboarding completion", () => {
  it("Set up later completes with the half-filled form, marked as set up, and leaves the given record alone", () => {
    const settings = defaultSettings();
    const { onComplete } = show(settings);
    choose(provider(), "custom");
    type(endpoint(), "https://llm.internal/v1");
    act(() => query<HTMLButtonElement>(".onboarding-skip")!.click());
    expect(onComplete).toHaveBeenCalledOnce();
    expect(completion(onComplete)).toEqual({
      ...settings,
      provider: "custom",
      customEndpoint: "https://llm.internal/v1",
      hasCompletedLLMSetup: true,
    });
    expect(settings).toEqual(defaultSettings());
  });

  it("Continue completes with the chosen provider and model, marked as set up", () => {
    const settings = { ...defaultSettings(), theme: "dark" as const };
    const { onComplete } = show(settings);
    choose(provider(), "openAICompatible");
    type(model() as HTMLInputElement, "qwen2.5-coder");
    expect(continueButton().textContent).toBe("Continue with LM Studio");
    act(() => continueButton().click());
    expect(completion(onComplete)).toEqual({
      ...settings,
      provider: "openAICompatible",
      model: "qwen2.5-coder",
      hasCompletedLLMSetup: true,
    });
  });
});
