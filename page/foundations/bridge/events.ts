/**
 * Subscriptions to events from the shell. Each subscription announces itself with `event_listen` and
 * withdraws with `event_unlisten`; the shell counts listeners per event.
 */

import { invokeCommand } from "./commands";
import { isShellEventDetail, SHELL_EVENT, shellHandler, shellWindow } from "./shellWindow";

/** Ends a subscription; calling it again does nothing. */
export type Unsubscribe = () => void;

const noop: Unsubscribe = () => undefined;

/**
 * Hands every payload of `event` to `onPayload` until the returned function is called. Outside the
 * shell nothing is subscribed. Announcing to the shell may fail; that is ignored. When the
 * subscription is ended before the shell confirmed it, it is withdrawn as soon as the confirmation
 * arrives.
 */
export function subscribeShellEvent(event: string, onPayload: (payload: unknown) => void): Unsubscribe {
  const target = shellWindow();
  if (target === undefined || shellHandler() === undefined) return noop;

  const listener = (domEvent: Event): void => {
    const detail: unknown = (domEvent as CustomEvent<unknown>).detail;
    if (isShellEventDetail(detail) && detail.event === event) onPayload(detail.payload);
  };
  target.addEventListener(SHELL_EVENT, listener);
  const announced = invokeCommand("event_listen", { event }).then(
    () => true,
    () => false,
  );

  let ended = false;
  return () => {
    if (ended) return;
    ended = true;
    target.removeEventListener(SHELL_EVENT, listener);
    void announced.then((listening) => {
      if (listening) invokeCommand("event_unlisten", { event }).catch(() => undefined);
    });
  };
}
