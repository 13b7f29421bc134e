/** The native open, save and message dialogs. A cancelled dialog resolves with null, never rejects. */

import { invokeCommand } from "./commands";

export interface FileFilter {
  /** The label shown in the dialog. */
  readonly name: string;
  /** Extensions without the dot. */
  readonly extensions: readonly string[];
}

export type MessageKind = "info" | "warning" | "error";

export interface ConfirmOptions {
  readonly title: string;
  readonly kind: MessageKind;
  readonly okLabel: string;
  readonly cancelLabel: string;
}

function singlePath(answer: unknown): string | null {
  return typeof answer === "string" && answer !== "" ? answer : null;
}

/** Asks for one existing file. A list of paths (or anything but one path) counts as cancelled. */
export async function showOpenFileDialog(filters: readonly FileFilter[]): Promise<string | null> {
  const answer = await invokeCommand("dialog_open", { filters, multiple: false, directory: false });
  return singlePath(answer);
}

export async function showSaveDialog(
  defaultPath: string,
  filters: readonly FileFilter[],
): Promise<string | null> {
  return singlePath(await invokeCommand("dialog_save", { defaultPath, filters }));
}

/**
 * A two-button question. True only when the dialog answers with the OK label; closing the dialog or
 * any other answer counts as Cancel. A dialog that cannot be shown rejects.
 */
export async function confirmDialog(message: string, options: ConfirmOptions): Promise<boolean> {
  const answer = await invokeCommand("dialog_message", {
    message,
    title: options.title,
    kind: options.kind,
    okLabel: options.okLabel,
    cancelLabel: options.cancelLabel,
  });
  return answer === options.okLabel;
}

export interface ChoiceOptions extends ConfirmOptions {
  /** The third button, between Cancel and OK. */
  readonly otherLabel: string;
}

/** A three-button question: "ok", "other", or "cancel" for Cancel, closing, or any other answer. */
export async function chooseDialog(message: string, options: ChoiceOptions): Promise<"ok" | "other" | "cancel"> {
  const answer = await invokeCommand("dialog_message", {
    message,
    title: options.title,
    kind: options.kind,
    okLabel: options.okLabel,
    otherLabel: options.otherLabel,
    cancelLabel: options.cancelLabel,
  });
  if (answer === options.okLabel) return "ok";
  return answer === options.otherLabel ? "other" : "cancel";
}
