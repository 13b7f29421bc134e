/** Values the AI panel derives from the settings and its own state: what is enabled, what the texts say. */

import type { AppSettings } from "../../foundations/settings";
import { translate } from "../../i18n";

/** A provider that can answer and a model chosen. */
export function isConfigured(settings: Pick<AppSettings, "provider" | "model">): boolean {
  return settings.provider !== "localEngine" && settings.model.trim() !== "";
}

export function firstLine(text: string): string {
  return text.split(/\r?\n/, 1)[0] ?? "";
}

/** The line under the Ask placeholder: the request error, else the render error's first line, else the set-up state. */
export function askStatusText(error: string | null, renderError: string | null, configured: boolean): string {
  if (error !== null) return error;
  if (renderError !== null) return translate("ai.helperError", { error: firstLine(renderError) });
  return translate(configured ? "ai.helperConfigured" : "ai.helperUnconfigured");
}

export interface ButtonState {
  readonly label: string;
  readonly title: string;
  readonly disabled: boolean;
}

export interface PrimaryButtonInputs {
  readonly configured: boolean;
  readonly busy: boolean;
  /** Generate and Send need some input; Fix does not. */
  readonly needsInput: boolean;
  readonly input: string;
}

/** Generate, Send or Fix: "Working…" while busy; the configure hint as tooltip until a model is set. */
export function primaryButton(text: string, { configured, busy, needsInput, input }: PrimaryButtonInputs): ButtonState {
  return {
    label: busy ? translate("common.working") : text,
    title: configured ? text : translate("ai.configureTitle"),
    disabled: !configured || busy || (needsInput && input.trim() === ""),
  };
}

export function applyDisabled(proposal: string, busy: boolean): boolean {
  return proposal === "" || busy;
}
