/**
 * How the page reaches the desktop shell: one WebKit script-message handler with replies for
 * requests, and "tessaline:event" DOM events on the window for everything the shell sends back.
 */

export interface ShellRequest {
  readonly command: string;
  readonly args: Readonly<Record<string, unknown>>;
}

export interface ShellMessageHandler {
  postMessage(request: ShellRequest): Promise<unknown>;
}

/** The window as the shell's web view presents it; `webkit` is absent outside the shell. */
export interface ShellWindow extends EventTarget {
  readonly webkit?: {
    readonly messageHandlers?: {
      readonly tessaline?: ShellMessageHandler;
    };
  };
}

/** The DOM event the shell dispatches on the window, with the detail {event, payload}. */
export const SHELL_EVENT = "tessaline:event";

export interface ShellEventDetail {
  readonly event: string;
  readonly payload: unknown;
}

export function shellWindow(): ShellWindow | undefined {
  return typeof window === "undefined" ? undefined : (window as ShellWindow);
}

/** The shell's message handler, or undefined when the page runs outside the shell. */
export function shellHandler(): ShellMessageHandler | undefined {
  return shellWindow()?.webkit?.messageHandlers?.tessaline;
}

export function isShellEventDetail(detail: unknown): detail is ShellEventDetail {
  return (
    typeof detail === "object" &&
    detail !== null &&
    typeof (detail as { event?: unknown }).event === "string"
  );
}
