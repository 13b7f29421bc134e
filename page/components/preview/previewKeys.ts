/** The large preview's keys and what each does. */

import { ZOOM_IN_STEP, ZOOM_OUT_STEP, type ViewAction } from "./previewView";

export const PAN_STEP = 60;
export const PAN_STEP_LARGE = 240;

export interface KeyInput {
  readonly key: string;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly shiftKey: boolean;
  readonly altKey: boolean;
}

export type PreviewKeyAction = ViewAction | { readonly type: "close" };

/** The action of a key, or undefined when the large preview leaves the key alone. */
export function previewKeyAction(input: KeyInput): PreviewKeyAction | undefined {
  if (input.altKey) return undefined;
  const command = input.ctrlKey || input.metaKey;
  const step = input.shiftKey ? PAN_STEP_LARGE : PAN_STEP;
  switch (input.key) {
    case "Escape":
      return { type: "close" };
    case "+":
    case "=":
      return { type: "zoomBy", factor: ZOOM_IN_STEP };
    case "-":
    case "_":
      return { type: "zoomBy", factor: ZOOM_OUT_STEP };
    case "0":
      return { type: "fit" };
    case "1":
      return command ? undefined : { type: "zoomTo", scale: 1 };
    case "ArrowLeft":
      return command ? undefined : { type: "pan", dx: step, dy: 0 };
    case "ArrowRight":
      return command ? undefined : { type: "pan", dx: -step, dy: 0 };
    case "ArrowUp":
      return command ? undefined : { type: "pan", dx: 0, dy: step };
    case "ArrowDown":
      return command ? undefined : { type: "pan", dx: 0, dy: -step };
    default:
      return undefined;
  }
}
