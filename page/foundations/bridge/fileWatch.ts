/** The file of the document being edited, watched by the shell for changes made by other programs. */

import { invokeCommand } from "./commands";
import { subscribeShellEvent, type Unsubscribe } from "./events";
import { shellHandler } from "./shellWindow";

/** Watches `path` from now on, instead of the file watched before; null watches nothing. */
export async function watchFile(path: string | null): Promise<void> {
  if (shellHandler() === undefined) return;
  await invokeCommand("file_watch", path === null ? {} : { path });
}

/** Hands the path of the watched file to `handler` after each change on disk. */
export function onFileChanged(handler: (path: string) => void): Unsubscribe {
  return subscribeShellEvent("file-changed", (payload) => {
    const path = (payload as { path?: unknown } | null)?.path;
    if (typeof path === "string" && path !== "") handler(path);
  });
}
