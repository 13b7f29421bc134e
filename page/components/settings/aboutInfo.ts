/**
 * What the About page tells: the page's own version and the open-source components of the build.
 * The page's version is kept here on purpose; it is not the shell's application version and is not
 * kept in step with it.
 */

export const PAGE_VERSION = "0.2.8";

export interface OpenSourceComponent {
  readonly name: string;
  readonly licence: string;
}

/** Names and licences are shown as they are, in every interface language. */
export const OPEN_SOURCE_COMPONENTS: readonly OpenSourceComponent[] = [
  { name: "Monaco Editor", licence: "MIT" },
  { name: "Mermaid", licence: "MIT" },
  { name: "D2.js", licence: "MPL-2.0" },
  { name: "React", licence: "MIT" },
  { name: "GTK", licence: "LGPL-2.1-or-later" },
];

/** One row of the list: the name, a blank, an em dash, a blank and the licence. */
export function componentLine(component: OpenSourceComponent): string {
  return `${component.name} — ${component.licence}`;
}
