/** The operating system's light or dark preference, read through a media query and followed live. */

export const PREFERS_DARK_QUERY = "(prefers-color-scheme: dark)";

type MatchMedia = (query: string) => Pick<MediaQueryList, "matches" | "addEventListener" | "removeEventListener">;

function pageMatchMedia(): MatchMedia | undefined {
  return typeof window !== "undefined" && typeof window.matchMedia === "function"
    ? (query) => window.matchMedia(query)
    : undefined;
}

/** Whether the system is in dark mode now; false where the page cannot tell. */
export function systemPrefersDark(matchMedia: MatchMedia | undefined = pageMatchMedia()): boolean {
  return matchMedia?.(PREFERS_DARK_QUERY).matches ?? false;
}

/** Calls `onChange` whenever the system scheme changes; returns the unsubscribe function. */
export function subscribeSystemColorScheme(
  onChange: () => void,
  matchMedia: MatchMedia | undefined = pageMatchMedia(),
): () => void {
  const query = matchMedia?.(PREFERS_DARK_QUERY);
  if (query === undefined) return () => {};
  const listener = () => onChange();
  query.addEventListener("change", listener);
  return () => query.removeEventListener("change", listener);
}
