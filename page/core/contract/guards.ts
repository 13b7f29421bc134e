import type { DiagramLanguage } from "../../foundations/languages";
import type { DiagramDiagnostic } from "./diagnostics";
import { DiagramError } from "./errors";

/** Applies to every language: CSS url(...) references. */
const COMMON_PATTERNS: readonly RegExp[] = [/\burl\s*\([^)]*\)/gi];

/**
 * Per language, the constructs through which a renderer would download and embed a resource.
 * Link syntax is deliberately absent: links stay working and are made safe by the sanitiser.
 */
const LANGUAGE_PATTERNS: Readonly<Record<DiagramLanguage, readonly RegExp[]>> = {
  mermaid: [/\bimg\s*:[^,}\n]*/gi],
  graphviz: [
    /\b(?:image|imagepath|imagescale|shapefile|stylesheet|fontpath|_?background)\s*=\s*(?:"[^"]*"|'[^']*'|[^\s,\];]+)/gi,
  ],
  plantuml: [
    /^[ \t]*!(?:include(?:url|sub)?|import|load|theme)\b.*$/gim,
    /<img\s*:[^>]*>/gi,
    /^[ \t]*sprite\b.*$/gim,
  ],
  d2: [/\bicon\s*:[^\n]*/gi],
};

/** A scheme followed by "://", or "//" followed by a dotted host name. */
const ADDRESS = /[a-z][a-z0-9+.-]*:\/\/[^\s"'<>)]+|\/\/[a-z0-9-]+(?:\.[a-z0-9-]+)+[^\s"'<>)]*/i;

const SHOWN_ADDRESS_MAX = 80;
const SHOWN_ADDRESS_CUT = 77;

function shownAddress(address: string): string {
  const characters = Array.from(address);
  if (characters.length <= SHOWN_ADDRESS_MAX) return address;
  return `${characters.slice(0, SHOWN_ADDRESS_CUT).join("")}…`;
}

export function externalResourceMessage(address: string): string {
  return (
    `External resources are disabled by default for local-first rendering (found "${shownAddress(address)}"). ` +
    "Links are unaffected — only resources a renderer would download and embed are blocked."
  );
}

function firstExternalAddress(source: string, language: DiagramLanguage): string | undefined {
  const patterns = [...COMMON_PATTERNS, ...(LANGUAGE_PATTERNS[language] ?? [])];
  for (const pattern of patterns) {
    for (const match of source.matchAll(pattern)) {
      const address = ADDRESS.exec(match[0]);
      if (address) return address[0];
    }
  }
  return undefined;
}

/**
 * Refuses a source that makes the renderer fetch something from elsewhere, unless allowed. Local file
 * names and fragments pass.
 */
export function blockExternalResources(source: string, language: DiagramLanguage, allow?: boolean): void {
  if (allow === true) return;
  const address = firstExternalAddress(source, language);
  if (address === undefined) return;
  const message = externalResourceMessage(address);
  throw new DiagramError(message, language, [
    { severity: "error", code: "EXTERNAL_RESOURCE_BLOCKED", message, engine: language },
  ]);
}

/** The single "EMPTY_SOURCE" diagnostic for a blank source, otherwise none. */
export function emptySourceDiagnostics(source: string, language: DiagramLanguage): DiagramDiagnostic[] {
  if (source.trim() !== "") return [];
  return [{ severity: "error", code: "EMPTY_SOURCE", message: "Diagram source is empty.", engine: language }];
}
