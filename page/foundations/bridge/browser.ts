import { invokeCommand } from "./commands";

/** Opens an http, https or mailto URL in the desktop's default browser; rejects if the shell refuses. */
export async function openExternalUrl(url: string): Promise<void> {
  await invokeCommand("open_url", { url });
}
