export { findRootSvgTag, rootTagAttribute, type RootSvgTag } from "./rootTag";
export { dedupeRootAttributes } from "./rootAttributes";
export { ensureXlinkNamespace, XLINK_NAMESPACE } from "./xlinkNamespace";
export { assertSvgDocument, MALFORMED_SVG_MESSAGE, NOT_SVG_MESSAGE } from "./svgDocument";
export { sanitizeSvg, UNSUPPORTED_ENVIRONMENT_MESSAGE } from "./sanitizeSvg";
export type { LinkPolicy } from "./sanitizerHooks";
export { scrubCss } from "./scrubCss";
export { filterStyleDeclarations } from "./styleDeclarations";
export { ALLOWED_STYLE_PROPERTIES } from "./styleProperties";
export { isSafeLinkUrl } from "./linkUrl";
export { markDarkTheme, recolorForDark } from "./darkTheme";
export {
  applyPaletteCanvas,
  applyPreviewBackground,
  hasBackgroundMarker,
  previewBackgroundColor,
  type PreviewBackground,
} from "./background";
export { applyGraphvizBackground } from "./graphvizBackground";
export { attachLinkHandler, type LinkCallback, type LinkHandlerOptions } from "./linkHandler";
export { FALLBACK_SIZE, sizeFromAttributes, type Size } from "./naturalSize";
export { DIAGRAM_LINK_ATTRIBUTE } from "./sanitizerHooks";
export { boundTextRuns, PIECE_LENGTH, RUN_LIMIT, type ShownText } from "./textRuns";
export { showSvgIn, SVG_NAMESPACE } from "./showSvg";
