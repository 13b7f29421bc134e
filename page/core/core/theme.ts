import type { RenderOptions } from "../contract";

export type ResolvedTheme = "light" | "dark";

const DARK_SCHEME_QUERY = "(prefers-color-scheme: dark)";

/** Whether the system prefers a dark colour scheme; false when that cannot be asked. */
export function systemPrefersDark(): boolean {
  try {
    const matchMedia = (globalThis as { matchMedia?: (query: string) => { matches: boolean } }).matchMedia;
    if (typeof matchMedia !== "function") return false;
    return matchMedia.call(globalThis, DARK_SCHEME_QUERY).matches === true;
  } catch {
    return false;
  }
}

/** "light" and "dark" stay; anything else follows the system preference as it is right now. */
export function resolveTheme(theme: RenderOptions["theme"]): ResolvedTheme {
  if (theme === "light" || theme === "dark") return theme;
  return systemPrefersDark() ? "dark" : "light";
}

/** A copy of the options with the theme resolved. */
export function withResolvedTheme(options: RenderOptions): RenderOptions {
  return { ...options, theme: resolveTheme(options.theme) };
}
