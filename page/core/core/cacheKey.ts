import type { DiagramLanguage } from "../../foundations/languages";
import type { RenderOptions } from "../contract";

const SEPARATOR = "\u0000";

type KeyedOption = keyof RenderOptions;

/** The options that change a language's output beyond the shared ones, with their defaults. */
const LANGUAGE_KEY_OPTIONS: Readonly<
  Record<DiagramLanguage, readonly (readonly [KeyedOption, string | boolean | null])[]>
> = {
  mermaid: [
    ["mermaidTheme", null],
    ["fontFamily", null],
    ["allowExternalResources", null],
  ],
  plantuml: [
    ["plantumlTheme", null],
    ["allowRemoteIncludes", null],
  ],
  graphviz: [
    ["layout", "dot"],
    ["graphvizTheme", null],
    ["allowExternalResources", null],
  ],
  d2: [
    ["layout", "dagre"],
    ["sketch", false],
    ["d2Theme", null],
    ["themeId", null],
    ["darkThemeId", null],
    ["pad", null],
    ["scale", null],
    ["allowExternalResources", null],
  ],
};

function languageOptionValues(language: DiagramLanguage, options: RenderOptions): unknown[] {
  const keyed = LANGUAGE_KEY_OPTIONS[language] ?? [];
  return keyed.map(([name, fallback]) => options[name] ?? fallback);
}

/** Identifies a result: equal keys mean the same SVG. Expects the theme already resolved. */
export function renderCacheKey(language: DiagramLanguage, source: string, options: RenderOptions): string {
  return [
    language,
    options.theme ?? "system",
    options.background ?? "none",
    options.sanitize !== false ? "true" : "false",
    options.links ?? "allow",
    JSON.stringify(languageOptionValues(language, options)),
    source,
  ].join(SEPARATOR);
}

/** Identical requests in flight share one render; a different time-out makes a different request. */
export function inFlightKey(cacheKey: string, timeoutMs: number | undefined): string {
  return `${cacheKey}${SEPARATOR}${timeoutMs === undefined ? "default" : String(timeoutMs)}`;
}
