/** The window's close request, which the page may veto, and closing the window for good. */

import { invokeCommand } from "./commands";
import { subscribeShellEvent, type Unsubscribe } from "./events";

export interface CloseRequestEvent {
  /** Keeps the window open; the handler may call `destroyWindow` later. */
  preventDefault(): void;
  readonly defaultPrevented: boolean;
}

export type CloseRequestHandler = (event: CloseRequestEvent) => void | Promise<void>;

/** Closes the window without another close request; the program then ends. */
export async function destroyWindow(): Promise<void> {
  await invokeCommand("window_destroy");
}

function createCloseRequestEvent(): CloseRequestEvent {
  let prevented = false;
  return {
    preventDefault: () => {
      prevented = true;
    },
    get defaultPrevented() {
      return prevented;
    },
  };
}

async function answerCloseRequest(handler: CloseRequestHandler): Promise<void> {
  const event = createCloseRequestEvent();
  try {
    await handler(event);
  } catch (reason) {
    // The handler owns its failures; a failed handler that did not veto still lets the window close.
    console.error(reason);
  }
  if (!event.defaultPrevented) await destroyWindow().catch(() => undefined);
}

/**
 * Offers each close request of the window to `handler`. Once the handler has finished (including its
 * asynchronous work) the window is destroyed, unless the handler called `preventDefault`.
 */
export function onCloseRequested(handler: CloseRequestHandler): Unsubscribe {
  return subscribeShellEvent("close-requested", () => {
    void answerCloseRequest(handler);
  });
}
