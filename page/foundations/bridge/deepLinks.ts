/** `tessaline://` URLs: those the program was started with, and those a later launch hands over. */

import { invokeCommand } from "./commands";
import { subscribeShellEvent, type Unsubscribe } from "./events";

function urlList(value: unknown): readonly string[] | null {
  return Array.isArray(value) ? value.filter((url): url is string => typeof url === "string") : null;
}

/** The URLs the shell currently holds, or null when it holds none. */
export async function currentDeepLinks(): Promise<readonly string[] | null> {
  return urlList(await invokeCommand("deep_link_current"));
}

/** Hands each arrival of URLs to `handler` once, as one list in arrival order. */
export function onDeepLink(handler: (urls: readonly string[]) => void): Unsubscribe {
  return subscribeShellEvent("deep-link", (payload) => {
    const urls = urlList(payload);
    if (urls !== null && urls.length > 0) handler(urls);
  });
}
