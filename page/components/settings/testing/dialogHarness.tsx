/**
 * Opening the settings dialog in jsdom for tests, with recording callbacks and a model listing the
 * test controls, and the few gestures the tests need.
 */

import { act } from "react";
import { vi } from "vitest";
import type { AiProvider, AppSettings } from "../../../foundations/settings";
import { find, findAll, mount, type Mounted } from "../../menus/testing/mount";
import { SettingsDialog } from "../SettingsDialog";
import type { SettingsPage } from "../settingsPages";

export interface Deferred<T> {
  readonly promise: Promise<T>;
  readonly resolve: (value: T) => void;
  readonly reject: (error: unknown) => void;
}

export function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((done, fail) => {
    resolve = done;
    reject = fail;
  });
  return { promise, resolve, reject };
}

export const fakeProviderLabel = (provider: AiProvider) => `<${provider}>`;

export interface OpenDialog {
  readonly mounted: Mounted;
  readonly onSave: ReturnType<typeof vi.fn<(settings: AppSettings) => void>>;
  readonly onClose: ReturnType<typeof vi.fn<() => void>>;
  readonly listModels: ReturnType<typeof vi.fn<(settings: AppSettings) => Promise<string[]>>>;
  /** Shows the dialog again with another record, as the shell does after a Save. */
  rerender(settings: AppSettings): void;
}

export function openDialog(settings: AppSettings, listing: () => Promise<string[]> = () => Promise.resolve([])): OpenDialog {
  const onSave = vi.fn<(settings: AppSettings) => void>();
  const onClose = vi.fn<() => void>();
  const listModels = vi.fn<(settings: AppSettings) => Promise<string[]>>(() => listing());
  const element = (shown: AppSettings) => (
    <SettingsDialog settings={shown} onSave={onSave} onClose={onClose} listModels={listModels} providerLabel={fakeProviderLabel} />
  );
  const mounted = mount(element(settings));
  return { mounted, onSave, onClose, listModels, rerender: (shown) => mounted.render(element(shown)) };
}

export const dialogBox = () => find(document, ".settings-dialog");
export const scrim = () => find(document, ".dialog-scrim");
export const control = <T extends Element = HTMLInputElement>(name: string) => find<T>(document, `.settings-dialog [name="${name}"]`);
export const hasControl = (name: string) => document.querySelector(`.settings-dialog [name="${name}"]`) !== null;
export const footerStatus = () => find(document, ".settings-status").textContent;
export const cardTitles = () => findAll(document, ".settings-card-title").map((title) => title.textContent);
export const notes = () => findAll(document, ".settings-note").map((note) => note.textContent);
export const optionTexts = (select: HTMLSelectElement) => [...select.options].map((option) => option.text);

/** The model card's description. */
export function modelDescription(): string | null {
  const card = find(document, ".settings-dialog [name=model]").closest(".settings-card");
  return card?.querySelector(".settings-card-description")?.textContent ?? null;
}

export function showPage(page: SettingsPage): void {
  act(() => find<HTMLButtonElement>(document, `.settings-nav-item[data-page="${page}"]`).click());
}

export function clickButton(selector: string): void {
  act(() => find<HTMLButtonElement>(document, `.settings-dialog ${selector}`).click());
}

/** Types or picks a value the way the browser reports it: a change for a choice, input for the rest. */
export function setValue(element: HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement, value: string): void {
  act(() => {
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(element), "value")!.set!.call(element, value);
    element.dispatchEvent(new Event(element instanceof HTMLSelectElement ? "change" : "input", { bubbles: true }));
  });
}

export function setControl(name: string, value: string): void {
  setValue(control<HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement>(name), value);
}

/** Lets settled listings reach the dialog. */
export async function settle(): Promise<void> {
  await act(async () => {
    await Promise.resolve();
  });
}
