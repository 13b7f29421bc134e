/**
 * The PlantUML runtime as the engine sees it: `renderToString` with the source's lines, a success and a
 * failure callback, and the dark option. Behind it the desktop shell runs PlantUML in a warm worker
 * process; loading the runtime starts that worker and waits until it is ready.
 */

import { errorText, invokeCommand } from "../../foundations/bridge";

export interface PlantUmlRuntime {
  renderToString(
    lines: readonly string[],
    onSuccess: (svg: string) => void,
    onFailure: (message: string) => void,
    options: { dark: boolean },
  ): void;
  /** Stops the worker and whatever it is drawing; the next render starts a fresh one. */
  stop(): Promise<void>;
}

export async function loadPlantUmlRuntime(): Promise<PlantUmlRuntime> {
  await invokeCommand("plantuml_start");
  return {
    renderToString(lines, onSuccess, onFailure, { dark }) {
      invokeCommand("plantuml_render", { lines, dark }).then(
        (answer) => onSuccess(String((answer as { svg?: unknown }).svg ?? "")),
        (reason: unknown) => onFailure(errorText(reason)),
      );
    },
    async stop() {
      await invokeCommand("plantuml_stop").catch(() => undefined);
    },
  };
}
