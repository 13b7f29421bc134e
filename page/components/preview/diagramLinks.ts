/** Ref callback for the element that holds a diagram: its links open in the browser. */

import { attachLinkHandler } from "../../core/svg";
import { openDiagramLink } from "./openLink";

export function attachDiagramLinks(element: HTMLElement | null): (() => void) | undefined {
  return element ? attachLinkHandler(element, openDiagramLink) : undefined;
}
