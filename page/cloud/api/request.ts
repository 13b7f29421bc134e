/** Requests to the Rezevev Uvidu API: addresses, headers, and the JSON answer of a 2xx status. */

import type { CloudCore } from "../cloudCore";
import { answerFailure, transportFailure } from "./cloudRequestError";
import { newIdempotencyKey } from "./idempotencyKey";
import { withRetries, type Wait } from "./withRetries";

export type CloudMethod = "GET" | "POST" | "PATCH" | "PUT" | "DELETE";

/** `base` without trailing slashes, one "/", then `path`. */
export function joinAddress(base: string, path: string): string {
  return `${base.replace(/\/+$/, "")}/${path.replace(/^\/+/, "")}`;
}

/** The headers of an API request; GETs carry neither a content type nor an idempotency key. */
export function apiHeaders(token: string, idempotencyKey: string | undefined): Record<string, string> {
  const headers: Record<string, string> = { accept: "application/json", authorization: `Bearer ${token}` };
  if (idempotencyKey !== undefined) {
    headers["content-type"] = "application/json";
    headers["idempotency-key"] = idempotencyKey;
  }
  return headers;
}

/** Sends one request; resolves with the answer when its status is 2xx, fails otherwise. */
export async function sendOnce(address: string, init: RequestInit): Promise<Response> {
  let response: Response;
  try {
    response = await fetch(address, init);
  } catch (error) {
    throw transportFailure(error);
  }
  if (!response.ok) throw await answerFailure(response);
  return response;
}

/**
 * Sends `method` to `path` (relative to the API base) with `body` as JSON, through the retry policy, and
 * gives the answer's JSON body. One idempotency key serves every attempt of the request. A 2xx body
 * that is not JSON fails with the JSON reader's message, without another attempt.
 */
export async function request<T = unknown>(
  core: Pick<CloudCore, "config" | "accessToken" | "refreshedAccessToken">,
  path: string,
  method: CloudMethod = "GET",
  body?: unknown,
  wait?: Wait,
): Promise<T> {
  const address = joinAddress(core.config.cloudApiBaseUrl, path);
  const idempotencyKey = method === "GET" ? undefined : newIdempotencyKey();
  const payload = body === undefined ? undefined : JSON.stringify(body);
  const response = await withRetries(
    core,
    (token) => sendOnce(address, { method, headers: apiHeaders(token, idempotencyKey), body: payload }),
    wait,
  );
  return (await response.json()) as T;
}
