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

/**
 * "uponSanitizeAttribute": filters `style` values and decides which of the (otherwise forbidden) link
 * attributes survive: an embedded raster picture on `image`, or a safe link on `a` when links are allowed.
 */
export function createAttributeHook(linkPolicy: () => LinkPolicy) {
  return (node: Element, event: AttributeHookEvent): void => {
    const name = event.attrName;
    if (name === "style") {
      event.attrValue = filterStyleDeclarations(event.attrValue);
      if (!event.attrValue) event.keepAttr = false;
      return;
    }
    if (name === "href" || name === "xlink:href") {
      const tag = tagOf(node);
      if (
        (tag === "image" && isEmbeddedRasterImage(event.attrValue)) ||
        (tag === "a" && linkPolicy() === "allow" && isSafeLinkUrl(event.attrValue))
      ) {
        event.forceKeepAttr = true;
      }
      return;
    }
    // Presentation attributes such as `fill`, `filter` or `marker-end` are CSS values too, and a url()
    // in them would load an outside document just as it would from a style.
    if (ALLOWED_STYLE_PROPERTIES.has(name)) {
      event.attrValue = scrubCss(event.attrValue).trim();
      if (!event.attrValue) event.keepAttr = false;
    }
  };
}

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
      const url = attribute.value.trim();
      if (linkPolicy() === "allow" && isSafeLinkUrl(url)) {
        if (url !== attribute.value) attribute.value = url;
        linked = true;
      } else {
        node.removeAttributeNode(attribute);
      }
    }
    if (linked) {
      node.setAttribute("data-diagram-link", "");
      node.setAttribute("target", "_blank");
      node.setAttribute("rel", "noopener noreferrer");
    } else {
      node.removeAttribute("data-diagram-link");
    }
  };
}
