/** The error messages of a failed exchange with the provider's server. */

/** Said only when the network layer fails without a message of its own. */
export const UNREACHABLE_TEXT = "Could not connect to the provider.";
export const CONNECTION_LOST_TEXT = "The connection to the provider was lost before the reply was complete.";

function messageOf(error: unknown): string {
  if (typeof error === "string") return error;
  if (typeof error !== "object" || error === null) return "";
  const message = (error as { message?: unknown }).message;
  return typeof message === "string" ? message : "";
}

/**
 * A failure of the network layer, passed on with its own message unchanged. One without a message
 * gets `fallback`, so that the user never sees an empty notice.
 */
export function transportFailure(error: unknown, fallback: string): Error {
  if (messageOf(error).trim() === "") return new Error(fallback, { cause: error });
  return error instanceof Error ? error : new Error(messageOf(error), { cause: error });
}

/** "404 Not Found"; just the code when the server sent no status text (as HTTP/2 never does). */
export function statusLine(response: Response): string {
  return response.statusText === "" ? String(response.status) : `${response.status} ${response.statusText}`;
}

/** The message of an answer outside 2xx: the body the server sent, or its status when the body is blank. */
export function statusFailureMessage(response: Response, bodyText: string): string {
  return bodyText.trim() === "" ? statusLine(response) : bodyText;
}
