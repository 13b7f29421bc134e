/** Turns an answer's Markdown into HTML that is safe to put into the page. */

import createDOMPurify, { type DOMPurify } from "dompurify";
import { marked } from "marked";

// A purifier of its own: the SVG sanitiser's hooks must not apply to answers.
let purifier: DOMPurify | undefined;

/**
 * GitHub-flavoured Markdown with single line breaks kept, then sanitised down to plain HTML (no SVG,
 * no MathML): scripts, event handlers and script links do not survive.
 */
export function answerHtml(markdown: string): string {
  const html = marked.parse(markdown, { async: false, breaks: true, gfm: true });
  purifier ??= createDOMPurify(window);
  return purifier.sanitize(html, { USE_PROFILES: { html: true } });
}
