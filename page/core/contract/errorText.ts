/**
 * The text shown for a failed render (and handed to the AI fix action): the diagnostics' messages one
 * per line when there are any, otherwise the failure's message, or the text form of a non-error value.
 */
export function renderErrorText(failure: unknown): string {
  const diagnostics = diagnosticsOf(failure);
  if (diagnostics.length > 0) {
    return diagnostics
      .map((diagnostic) => messageOf(diagnostic))
      .filter((message) => message !== "")
      .join("\n");
  }
  if (failure instanceof Error) return failure.message;
  return String(failure);
}

function diagnosticsOf(failure: unknown): readonly unknown[] {
  if (typeof failure !== "object" || failure === null) return [];
  const diagnostics = (failure as { diagnostics?: unknown }).diagnostics;
  return Array.isArray(diagnostics) ? diagnostics : [];
}

function messageOf(diagnostic: unknown): string {
  if (typeof diagnostic !== "object" || diagnostic === null) return "";
  const message = (diagnostic as { message?: unknown }).message;
  return typeof message === "string" ? message : "";
}
