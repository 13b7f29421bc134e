/** Diagram links open in the user's default browser; a link that fails to open is ignored. */

import { openExternalUrl } from "../../foundations/bridge";

export function openDiagramLink(url: string): void {
  openExternalUrl(url).catch(() => undefined);
}
