import createDOMPurify, { type Config, type DOMPurify } from "dompurify";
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

// "block" except while sanitizeSvg runs; the hooks read it.
let linkPolicy: LinkPolicy = "block";
let sanitizer: DOMPurify | undefined;

function createSanitizer(): DOMPurify {
  const page = typeof window === "undefined" ? undefined : window;
  if (!page || typeof page.DOMParser !== "function" || typeof page.XMLSerializer !== "function") {
    throw new TypeError(UNSUPPORTED_ENVIRONMENT_MESSAGE);
  }
  const purifier = createDOMPurify(page);
  if (!purifier.isSupported || typeof purifier.addHook !== "function") {
    throw new TypeError(UNSUPPORTED_ENVIRONMENT_MESSAGE);
  }
  const currentPolicy = () => linkPolicy;
  purifier.addHook("uponSanitizeElement", scrubStyleElement);
  purifier.addHook("uponSanitizeAttribute", createAttributeHook(currentPolicy));
  purifier.addHook("afterSanitizeAttributes", createAnchorHook(currentPolicy));
  return purifier;
}

/**
 * Repairs, checks and sanitises renderer output. Nothing that runs script, loads an outside resource or
 * carries HTML survives; links on `a` elements survive only when `links` is "allow" and they are plain
 * web or mail links. Fails with a type error rather than ever returning unsanitised SVG.
 */
export function sanitizeSvg(svg: string, links: LinkPolicy = "allow"): string {
  const purifier = (sanitizer ??= createSanitizer());
  const document = parseSvgDocument(ensureXlinkNamespace(dedupeRootAttributes(svg)));
  const previous = linkPolicy;
  linkPolicy = links;
  try {
    const clean = purifier.sanitize(document.documentElement, CONFIG);
    // Sanitising may drop the declaration while `xlink:` attributes remain.
    return ensureXlinkNamespace(clean);
  } finally {
    linkPolicy = previous;
    // Let go of the removed nodes, which keep the whole parsed input alive.
    purifier.removed = [];
  }
}
