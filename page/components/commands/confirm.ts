/** The unsaved-changes question, asked with the native message dialog. */

import { translate } from "../../i18n";
import { failureNotice } from "./notices";
import type { CommandPorts } from "./ports";

/**
 * Whether the user agrees to `message`, confirming with `okLabel`. A dialog that cannot be shown sets
 * a notice and counts as a no, so nothing is discarded.
 */
export async function askToConfirm(
  ports: Pick<CommandPorts, "confirmDialog" | "setNotice">,
  message: string,
  okLabel: string,
): Promise<boolean> {
  try {
    return await ports.confirmDialog(message, {
      title: translate("dialog.unsavedTitle"),
      kind: "warning",
      okLabel,
      cancelLabel: translate("dialog.keepEditing"),
    });
  } catch (reason) {
    ports.setNotice(failureNotice("app.confirmDialogError", reason));
    return false;
  }
}
