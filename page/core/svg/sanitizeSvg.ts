import createDOMPurify, { type Config, type DOMPurify } from "dompurify";
import { type PlainSvgPolicy, sanitizePlainSvg } from "./plainSvg";
import { dedupeRootAttributes } from "./rootAttributes";
import { createAnchorHook, createAttributeHook, scrubStyleElement, type LinkPolicy } from "./sanitizerHooks";
import { parseSvgDocument } from "./svgDocument";
import { ensureXlinkNamespace } from "./xlinkNamespace";

export const UNSUPPORTED_ENVIRONMENT_MESSAGE =
  "SVG sanitization requires a supported DOMPurify DOM environment; refusing to return unsanitized SVG.";

const SVG_NAMESPACE = "http://www.w3.org/2000/svg";

const CONFIG: Config = {
  USE_PROFILES: { svg: true, svgFilters: false },
  FORBID_ATTR: ["href", "xlink:href", "src"],
  FORBID_TAGS: ["animate", "animateMotion", "animateTransform", "set"],
  // The parsed SVG element is handed over as a node. With the SVG namespace DOMPurify works in an XML
  // document, so the result is serialised as XML: namespaces, `viewBox` and `xlink:href` come out as an
  // SVG viewer reads them. (Its HTML parser would read the renderer's XML by HTML rules, and its XHTML
  // mode compares names case-sensitively against lower-case lists, dropping `viewBox` and `clipPath`.)
  NAMESPACE: SVG_NAMESPACE,
};

// Text parseSvgDocument refuses as not SVG; the plain path leaves it to that refusal.
const HTML_START = /<html\b/i;

// DOMPurify's verdict on an attribute depends on the value only through "<" and ">" (markup breaking out
// of the value), ":" (a scheme) and, for these names, the value itself: `id` and `name` values must not
// name a property of a document or a form, `attributename` values are checked for "href", `is` names a
// custom element.
const VALUE_MATTERS = /[<>:]/;
const VALUE_CHECKED_NAMES = new Set(["id", "name", "attributename", "is"]);
const SHADOWING_NAMES = new Set(["id", "name"]);
const REMEMBERED_VERDICTS = 2000;

// "block" except while sanitizeSvg runs; the hooks read it.
let linkPolicy: LinkPolicy = "block";

interface Sanitizer {
  purifier: DOMPurify;
  policy: Omit<PlainSvgPolicy, "links">;
}
let sanitizer: Sanitizer | undefined;

/**
 * Whether a value names a property of a document or a form, as DOMPurify checks `id` and `name` values
 * (an element by that name would shadow it). It asks the inert document every template of the page
 * shares, and a form made there; so does this.
 */
function shadowsProperty(page: Window): (value: string) => boolean {
  const inert = page.document.createElement("template").content.ownerDocument;
  const form = inert.createElement("form");
  return (value) => value in inert || value in form;
}

/**
 * DOMPurify's attribute verdicts for the plain path, remembered per element and name for values where
 * only those matter.
 */
function attributeVerdicts(purifier: DOMPurify, shadows: (value: string) => boolean): Sanitizer["policy"] {
  const remembered = new Map<string, boolean>();
  const byName = (tag: string, name: string): boolean => {
    const key = `${tag} ${name}`;
    let verdict = remembered.get(key);
    if (verdict === undefined) {
      verdict = purifier.isValidAttribute(tag, name, "");
      // Renderers use a few dozen names; made-up ones are not remembered past a bound.
      if (remembered.size < REMEMBERED_VERDICTS) remembered.set(key, verdict);
    }
    return verdict;
  };
  const verdictWithoutMarkupOrScheme = (tag: string, name: string): boolean | undefined =>
    VALUE_CHECKED_NAMES.has(name) ? undefined : byName(tag, name);
  return {
    verdictWithoutMarkupOrScheme,
    isValidAttribute: (tag, name, value) => {
      if (!VALUE_MATTERS.test(value)) {
        if (SHADOWING_NAMES.has(name)) return byName(tag, name) && !shadows(value);
        if (!VALUE_CHECKED_NAMES.has(name)) return byName(tag, name);
      }
      return purifier.isValidAttribute(tag, name, value);
    },
  };
}

function createSanitizer(): Sanitizer {
  const page = typeof window === "undefined" ? undefined : window;
  if (!page || typeof page.DOMParser !== "function" || typeof page.XMLSerializer !== "function") {
    throw new TypeError(UNSUPPORTED_ENVIRONMENT_MESSAGE);
  }
  const purifier = createDOMPurify(page);
  if (!purifier.isSupported || typeof purifier.addHook !== "function") {
    throw new TypeError(UNSUPPORTED_ENVIRONMENT_MESSAGE);
  }
  // One configuration for every call, which the attribute verdicts of the plain path read as well.
  purifier.setConfig(CONFIG);
  const currentPolicy = () => linkPolicy;
  purifier.addHook("uponSanitizeElement", scrubStyleElement);
  purifier.addHook("uponSanitizeAttribute", createAttributeHook(currentPolicy));
  purifier.addHook("afterSanitizeAttributes", createAnchorHook(currentPolicy));
  return { purifier, policy: attributeVerdicts(purifier, shadowsProperty(page)) };
}

/** The renderer's text with the root repairs every path starts from. */
function repaired(svg: string): string {
  return ensureXlinkNamespace(dedupeRootAttributes(svg));
}

function sanitizeParsed(purifier: DOMPurify, svg: string, links: LinkPolicy): string {
  const document = parseSvgDocument(svg);
  const previous = linkPolicy;
  linkPolicy = links;
  try {
    return purifier.sanitize(document.documentElement);
  } finally {
    linkPolicy = previous;
    // Let go of the removed nodes, which keep the whole parsed input alive.
    purifier.removed = [];
  }
}

function plainPath(text: string, links: LinkPolicy, policy: Sanitizer["policy"]): string | null {
  return HTML_START.test(text) ? null : sanitizePlainSvg(text, { ...policy, links });
}

/**
 * Repairs, checks and sanitises renderer output. Nothing that runs script, loads an outside resource or
 * carries HTML survives; links on `a` elements survive only when `links` is "allow" and they are plain
 * web or mail links. Fails with a type error rather than ever returning unsanitised SVG.
 *
 * Output in the plain subset renderers write is sanitised straight from the text (plainSvg.ts), asking
 * DOMPurify for its verdicts; anything else is parsed and goes through DOMPurify itself.
 */
export function sanitizeSvg(svg: string, links: LinkPolicy = "allow"): string {
  const { purifier, policy } = (sanitizer ??= createSanitizer());
  const text = repaired(svg);
  // Sanitising may drop the declaration while `xlink:` attributes remain.
  return ensureXlinkNamespace(plainPath(text, links, policy) ?? sanitizeParsed(purifier, text, links));
}

/** The two ways sanitizeSvg goes, one at a time, for tests that hold them to the same result. */
export const sanitizerPaths = {
  /** From the text; null where it leaves the plain subset. */
  plain(svg: string, links: LinkPolicy = "allow"): string | null {
    const { policy } = (sanitizer ??= createSanitizer());
    const clean = plainPath(repaired(svg), links, policy);
    return clean === null ? null : ensureXlinkNamespace(clean);
  },
  /** Parsed and sanitised by DOMPurify. */
  full(svg: string, links: LinkPolicy = "allow"): string {
    const { purifier } = (sanitizer ??= createSanitizer());
    return ensureXlinkNamespace(sanitizeParsed(purifier, repaired(svg), links));
  },
};
