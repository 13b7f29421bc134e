/** The failure of one exchange with the cloud: an answer outside 2xx, or no answer at all. */

import { translate } from "../../i18n";

export class CloudRequestError extends Error {
  /** The HTTP status; undefined when no answer came (the transport itself failed). */
  readonly status: number | undefined;
  /** The `code` of the answer's body, when it had one. */
  readonly code: string | undefined;

  constructor(message: string, status: number | undefined, code?: string, options?: ErrorOptions) {
    super(message, options);
    this.name = "CloudRequestError";
    this.status = status;
    this.code = code;
  }
}

function firstText(body: Record<string, unknown>, names: readonly string[]): string | undefined {
  for (const name of names) {
    const value = body[name];
    if (typeof value === "string" && value.trim() !== "") return value;
  }
  return undefined;
}

/** The body of an error answer as an object; anything unreadable or not an object counts as empty. */
async function errorBody(response: Response): Promise<Record<string, unknown>> {
  try {
    const parsed: unknown = JSON.parse(await response.text());
    return typeof parsed === "object" && parsed !== null && !Array.isArray(parsed)
      ? (parsed as Record<string, unknown>)
      : {};
  } catch {
    return {};
  }
}

/** The error for an answer outside 2xx: the server's `detail`, `message` or `title`, else the status. */
export async function answerFailure(response: Response): Promise<CloudRequestError> {
  const body = await errorBody(response);
  const message =
    firstText(body, ["detail", "message", "title"]) ??
    translate("diagramCloud.requestFailed", { status: response.status });
  const code = typeof body["code"] === "string" ? body["code"] : undefined;
  return new CloudRequestError(message, response.status, code);
}

/** The error for a request that got no answer; the network layer's own message is kept. */
export function transportFailure(error: unknown): CloudRequestError {
  const message = error instanceof Error && error.message !== "" ? error.message : String(error);
  return new CloudRequestError(message, undefined, undefined, { cause: error });
}

function statusOf(error: unknown): number | undefined {
  return error instanceof CloudRequestError ? error.status : undefined;
}

export function isUnauthorised(error: unknown): boolean {
  return statusOf(error) === 401;
}

/** Worth another attempt: no answer at all, 429, or any status of 500 or above. */
export function isRetryable(error: unknown): boolean {
  if (!(error instanceof CloudRequestError)) return false;
  return error.status === undefined || error.status === 429 || error.status >= 500;
}

/** The server no longer knows the diagram. */
export function isDiagramNotFound(error: unknown): boolean {
  return error instanceof CloudRequestError && (error.code === "DIAGRAM_NOT_FOUND" || error.status === 404);
}
