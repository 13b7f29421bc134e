/** The hosted backend's database function that gets, or first creates, the user's default project. */

import type { CloudCore } from "../cloudCore";
import { joinAddress, sendOnce } from "./request";
import { withRetries, type Wait } from "./withRetries";

export const DEFAULT_PROJECT_FUNCTION_PATH = "/rest/v1/rpc/api_get_or_create_ungrouped_project";

/** Makes sure the user has a default project; only the status matters, the answer's body is not read. */
export async function ensureDefaultProjectExists(
  core: Pick<CloudCore, "config" | "accessToken" | "refreshedAccessToken">,
  wait?: Wait,
): Promise<void> {
  const address = joinAddress(core.config.authBackendUrl, DEFAULT_PROJECT_FUNCTION_PATH);
  const response = await withRetries(
    core,
    (token) =>
      sendOnce(address, {
        method: "POST",
        headers: {
          apikey: core.config.authBackendPublishableKey,
          authorization: `Bearer ${token}`,
          "content-type": "application/json",
        },
        body: "{}",
      }),
    wait,
  );
  // Let the connection go without waiting for a body nobody reads.
  void response.body?.cancel().catch(() => undefined);
}
