/**
 * A worker that runs Graphviz (Viz.js) for the Graphviz engine. One request at a time: { source, engine }
 * in, { result } or { thrown } out. It says { ready: true } once its instance is loaded.
 */

import { instance } from "@viz-js/viz";

interface WorkerScope {
  postMessage(message: unknown): void;
  onmessage: ((event: MessageEvent) => void) | null;
}

const scope = self as unknown as WorkerScope;
const viz = await instance();

scope.onmessage = (event: MessageEvent) => {
  const { source, engine } = event.data as { source: string; engine: string };
  try {
    const result = viz.render(source, { format: "svg", engine });
    scope.postMessage({ result: { status: result.status, output: result.output, errors: result.errors.map((entry) => ({ message: entry.message })) } });
  } catch (failure) {
    scope.postMessage({ thrown: failure instanceof Error ? failure.message : String(failure) });
  }
};
scope.postMessage({ ready: true });
