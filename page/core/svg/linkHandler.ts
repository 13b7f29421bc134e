import { isSafeLinkUrl } from "./linkUrl";
import { XLINK_NAMESPACE } from "./xlinkNamespace";

export type LinkCallback = (url: string, anchor: Element, event: Event) => void;

export interface LinkHandlerOptions {
  /** Also follow links on Enter and Space (default true). */
  keyboard?: boolean;
}

const ACTIVATION_KEYS = new Set(["Enter", " ", "Spacebar"]);

function anchorOf(container: Element, target: EventTarget | null): Element | null {
  const node = target as Node | null;
  const start = node?.nodeType === Node.ELEMENT_NODE ? (node as Element) : (node?.parentElement ?? null);
  const anchor = start?.closest("a") ?? null;
  return anchor && container.contains(anchor) ? anchor : null;
}

function safeLinkOf(anchor: Element): string | null {
  const candidates = [
    anchor.getAttribute("href"),
    anchor.getAttribute("xlink:href"),
    anchor.getAttributeNS(XLINK_NAMESPACE, "href"),
  ];
  for (const candidate of candidates) {
    const url = candidate?.trim();
    if (url && isSafeLinkUrl(url)) return url;
  }
  return null;
}

/**
 * Turns activation of a diagram link into a call of `callback` with its URL. Links never navigate the
 * page: the default action of every click or key press on an anchor is prevented, safe link or not.
 * Returns a function that detaches the handler.
 */
export function attachLinkHandler(
  container: Element,
  callback: LinkCallback,
  options: LinkHandlerOptions = {},
): () => void {
  const keyboard = options.keyboard ?? true;
  const onEvent = (event: Event) => {
    if (event.type === "keydown" && !ACTIVATION_KEYS.has((event as KeyboardEvent).key)) return;
    const anchor = anchorOf(container, event.target);
    if (!anchor) return;
    event.preventDefault();
    const url = safeLinkOf(anchor);
    if (url !== null) callback(url, anchor, event);
  };
  container.addEventListener("click", onEvent, true);
  if (keyboard) container.addEventListener("keydown", onEvent, true);
  return () => {
    container.removeEventListener("click", onEvent, true);
    if (keyboard) container.removeEventListener("keydown", onEvent, true);
  };
}
