import { findRootSvgTag, insertIntoRootTag, rootTagHasAttribute } from "./rootTag";

const THEME_ATTRIBUTE = "data-diagram-theme";

function needsDarkMark(svg: string, theme: string | undefined): boolean {
  return theme === "dark" && findRootSvgTag(svg) !== null && !rootTagHasAttribute(svg, THEME_ATTRIBUTE);
}

/** Marks the SVG as prepared for a dark theme, once. */
export function markDarkTheme(svg: string, theme?: string): string {
  if (!needsDarkMark(svg, theme)) return svg;
  return insertIntoRootTag(svg, ` ${THEME_ATTRIBUTE}="dark"`);
}

function recolor(svg: string, colours: string, replacement: string): string {
  const attribute = new RegExp(`(\\s(?:fill|stroke)=)(["'])(?:${colours})\\2`, "gi");
  return svg.replace(attribute, (_match, name: string, quote: string) => `${name}${quote}${replacement}${quote}`);
}

/**
 * Swaps plain black and white `fill` and `stroke` attributes for the dark palette's light ink and dark
 * paper, then marks the SVG so that it is never recoloured twice. Colours given in styles are left alone.
 */
export function recolorForDark(svg: string, theme?: string): string {
  if (!needsDarkMark(svg, theme)) return svg;
  const inked = recolor(svg, "#000|#000000|black", "#e2e8f0");
  return markDarkTheme(recolor(inked, "#fff|#ffffff|white", "#0f172a"), theme);
}
