/** One HTTP request to the provider's server: its address, its headers, and the check of the answer's status. */

import { CONNECTION_LOST_TEXT, statusFailureMessage, transportFailure, UNREACHABLE_TEXT } from "./failures";

/** The endpoint, trimmed and without trailing slashes, followed by `path` (which begins with "/"). */
export function requestAddress(endpoint: string, path: string): string {
  return endpoint.trim().replace(/\/+$/, "") + path;
}

/** Sent with every request; the key, trimmed, only when something is left of it. */
export function requestHeaders(apiKey: string): Record<string, string> {
  const key = apiKey.trim();
  return key === ""
    ? { "Content-Type": "application/json" }
    : { "Content-Type": "application/json", Authorization: `Bearer ${key}` };
}

/** The whole body as text; a connection that fails meanwhile fails the call. */
export async function readBodyText(response: Response): Promise<string> {
  try {
    return await response.text();
  } catch (error) {
    throw transportFailure(error, CONNECTION_LOST_TEXT);
  }
}

/**
 * Sends a GET (no body) or a POST of `body` as JSON and resolves with the answer once its status is in
 * the 2xx range; any other status fails with the server's own words.
 */
export async function sendRequest(address: string, headers: Record<string, string>, body?: unknown): Promise<Response> {
  let response: Response;
  try {
    response = await fetch(
      address,
      body === undefined ? { method: "GET", headers } : { method: "POST", headers, body: JSON.stringify(body) },
    );
  } catch (error) {
    throw transportFailure(error, UNREACHABLE_TEXT);
  }
  if (!response.ok) throw new Error(statusFailureMessage(response, await readBodyText(response)));
  return response;
}
