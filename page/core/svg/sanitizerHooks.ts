import { isEmbeddedRasterImage, isSafeLinkUrl } from "./linkUrl";
import { scrubCss } from "./scrubCss";
import { filterStyleDeclarations } from "./styleDeclarations";
import { ALLOWED_STYLE_PROPERTIES } from "./styleProperties";
import { XLINK_NAMESPACE } from "./xlinkNamespace";

export type LinkPolicy = "allow" | "block";

/** The parts of DOMPurify's attribute hook event the hooks read and write. */
export interface AttributeHookEvent {
  attrName: string;
  attrValue: string;
  keepAttr: boolean;
  forceKeepAttr: boolean | undefined;
}

const tagOf = (node: Node) => node.nodeName.toLowerCase();

/** "uponSanitizeElement": style sheets keep only what the CSS scrubber lets through. */
export function scrubStyleElement(node: Node, event: { tagName: string }): void {
  if (event.tagName === "style") node.textContent = scrubCss(node.textContent ?? "");
}

/** Whether the (lower-case) attribute name is one of the link attributes, which DOMPurify is told to refuse. */
export function isLinkAttribute(name: string): boolean {
  return name === "href" || name === "xlink:href";
}

/**
 * Whether a link attribute on an element with the given lower-case tag survives after all: an embedded
 * raster picture on `image`, or a safe link on `a` when links are allowed.
 */
export function keepsLinkAttribute(tag: string, value: string, links: LinkPolicy): boolean {
  return (tag === "image" && isEmbeddedRasterImage(value)) || (tag === "a" && links === "allow" && isSafeLinkUrl(value));
}

/**
 * The value rules for any other attribute: `style` values keep only the allowed declarations, and
 * presentation attributes such as `fill`, `filter` or `marker-end` are CSS values too, where a url()
 * would load an outside document just as it would from a style. An attribute left empty is dropped.
 */
export function screenAttributeValue(event: AttributeHookEvent): void {
  const name = event.attrName;
  if (name === "style") {
    event.attrValue = filterStyleDeclarations(event.attrValue);
  } else if (ALLOWED_STYLE_PROPERTIES.has(name)) {
    event.attrValue = scrubCss(event.attrValue).trim();
  } else {
    return;
  }
  if (!event.attrValue) event.keepAttr = false;
}

/**
 * "uponSanitizeAttribute": filters `style` and presentation values and decides which of the (otherwise
 * forbidden) link attributes survive.
 */
export function createAttributeHook(linkPolicy: () => LinkPolicy) {
  return (node: Element, event: AttributeHookEvent): void => {
    if (isLinkAttribute(event.attrName)) {
      if (keepsLinkAttribute(tagOf(node), event.attrValue, linkPolicy())) event.forceKeepAttr = true;
      return;
    }
    screenAttributeValue(event);
  };
}

/** A link left on an `a`, trimmed, when it may stay; null when it has to go. */
export function keptAnchorLink(value: string, links: LinkPolicy): string | null {
  const url = value.trim();
  return links === "allow" && isSafeLinkUrl(url) ? url : null;
}

/** The attributes that mark an anchor with a kept link as a diagram link that opens apart from the page. */
export const DIAGRAM_LINK_MARK: ReadonlyArray<readonly [string, string]> = [
  ["data-diagram-link", ""],
  ["target", "_blank"],
  ["rel", "noopener noreferrer"],
];
export const DIAGRAM_LINK_ATTRIBUTE = "data-diagram-link";

function linkAttributes(anchor: Element): Attr[] {
  const found = [
    anchor.getAttributeNode("href"),
    anchor.getAttributeNode("xlink:href"),
    anchor.getAttributeNodeNS(XLINK_NAMESPACE, "href"),
  ];
  return [...new Set(found)].filter((attribute) => attribute !== null);
}

/**
 * "afterSanitizeAttributes": every link left on an `a` is trimmed and checked once more; an anchor that
 * keeps one is marked as a diagram link and opens apart from the page, any other loses a faked mark.
 */
export function createAnchorHook(linkPolicy: () => LinkPolicy) {
  return (node: Element): void => {
    if (tagOf(node) !== "a") return;
    let linked = false;
    for (const attribute of linkAttributes(node)) {
      const url = keptAnchorLink(attribute.value, linkPolicy());
      if (url !== null) {
        if (url !== attribute.value) attribute.value = url;
        linked = true;
      } else {
        node.removeAttributeNode(attribute);
      }
    }
    if (linked) {
      for (const [name, value] of DIAGRAM_LINK_MARK) node.setAttribute(name, value);
    } else {
      node.removeAttribute(DIAGRAM_LINK_ATTRIBUTE);
    }
  };
}
