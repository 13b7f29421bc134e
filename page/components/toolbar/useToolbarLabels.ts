import { useSyncExternalStore } from "react";
import { showsToolbarLabels } from "./toolbarLabels";

function subscribe(onChange: () => void): () => void {
  window.addEventListener("resize", onChange);
  return () => window.removeEventListener("resize", onChange);
}

function snapshot(): boolean {
  return showsToolbarLabels(window.innerWidth);
}

/** Whether the toolbar shows its text labels at the window's current width; follows resizes. */
export function useToolbarLabels(): boolean {
  return useSyncExternalStore(subscribe, snapshot, () => true);
}
