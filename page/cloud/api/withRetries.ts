/**
 * The retry and token-refresh policy of every cloud request: one refresh of the session after a 401,
 * up to three attempts for answers that may succeed later, with waits of 500 ms and then 1000 ms.
 */

import { translate } from "../../i18n";
import type { CloudCore } from "../cloudCore";
import { isRetryable, isUnauthorised } from "./cloudRequestError";

export const MAX_ATTEMPTS = 3;
export const FIRST_RETRY_DELAY_MS = 500;

/** One try of a request with the given access token. */
export type Attempt<T> = (token: string) => Promise<T>;

export type Wait = (ms: number) => Promise<void>;

export const waitFor: Wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** The wait after the failure of attempt `attempt` (counted from 1): 500 ms, 1000 ms, … */
export function retryDelayMs(attempt: number): number {
  return FIRST_RETRY_DELAY_MS * 2 ** (attempt - 1);
}

async function refreshedToken(core: Pick<CloudCore, "refreshedAccessToken">): Promise<string> {
  try {
    return await core.refreshedAccessToken();
  } catch (error) {
    throw new Error(translate("diagramCloud.sessionExpired"), { cause: error });
  }
}

export async function withRetries<T>(
  core: Pick<CloudCore, "accessToken" | "refreshedAccessToken">,
  attempt: Attempt<T>,
  wait: Wait = waitFor,
): Promise<T> {
  let token = await core.accessToken();
  let refreshed = false;
  for (let number = 1; ; number += 1) {
    try {
      return await attempt(token);
    } catch (error) {
      if (isUnauthorised(error) && !refreshed) {
        refreshed = true;
        token = await refreshedToken(core);
        continue;
      }
      if (number >= MAX_ATTEMPTS || !isRetryable(error)) throw error;
      await wait(retryDelayMs(number));
    }
  }
}
