/** The text a failure is shown with: its message, or the failure as text when it has none. */
export function failureText(reason: unknown): string {
  if (typeof reason === "object" && reason !== null) {
    const message = (reason as { message?: unknown }).message;
    if (typeof message === "string" && message !== "") return message;
  }
  return String(reason);
}
