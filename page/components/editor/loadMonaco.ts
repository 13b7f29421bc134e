import type { MonacoApi } from "./monacoRuntime";

let loading: Promise<MonacoApi> | undefined;

/** Loads Monaco on first use; later calls share the same load. */
export function loadMonaco(): Promise<MonacoApi> {
  loading ??= import("./monacoRuntime").then((runtime) => runtime.monaco);
  return loading;
}
