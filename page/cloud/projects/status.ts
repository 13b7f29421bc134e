/** Clearing the client's status after a project operation succeeds. */

import type { CloudCore } from "../cloudCore";

/** Clears the status, or with `onlyErrors` only an error status. The caller notifies. */
export function clearStatus(core: Pick<CloudCore, "status">, onlyErrors = false): void {
  if (core.status === undefined || core.status === null) return;
  if (onlyErrors && core.status.tone !== "error") return;
  core.status = null;
}
