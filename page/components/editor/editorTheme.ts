export type EditorThemeName = "vs-dark" | "light";

/**
 * The Monaco theme for the app appearance setting. "system" follows the operating system's scheme;
 * any value other than "dark" and "system" counts as light.
 */
export function editorThemeFor(appearance: string, systemPrefersDark: boolean): EditorThemeName {
  const dark = appearance === "dark" || (appearance === "system" && systemPrefersDark);
  return dark ? "vs-dark" : "light";
}
