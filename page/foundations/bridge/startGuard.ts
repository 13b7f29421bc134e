/**
 * The start guard: the shell remembers when the page began and when it first showed a picture. A start
 * that followed one which never got that far (it froze, crashed or was killed) begins with live rendering
 * paused, so that whatever froze it cannot freeze this one before the user can reach the document.
 */

import { invokeCommand } from "./commands";
import { shellHandler } from "./shellWindow";

export interface StartGuard {
  /** A start (or a new try after "Render now") began; resolves with whether rendering should wait. */
  begin(): Promise<{ readonly paused: boolean }>;
  /** The first picture (or first error) of the current start is on screen; later calls do nothing. */
  settled(): void;
}

export function createStartGuard(invoke: typeof invokeCommand = invokeCommand, inShell = () => shellHandler() !== undefined): StartGuard {
  let settled = true;
  return {
    async begin() {
      if (!inShell()) return { paused: false };
      settled = false;
      try {
        const answer = await invoke("start_begin", {});
        return { paused: typeof answer === "object" && answer !== null && (answer as { paused?: unknown }).paused === true };
      } catch {
        // Without the shell's record the start goes on as usual.
        return { paused: false };
      }
    },
    settled() {
      if (settled) return;
      settled = true;
      invoke("start_settled", {}).catch(() => undefined);
    },
  };
}

export const startGuard = createStartGuard();
