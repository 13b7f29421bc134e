// Blanks, control characters and the characters that could break out of markup or a quoted value.
const UNSAFE_LINK_CHARACTER = /[\u0000-\u0020\u007f-\u009f<>"'`\\]/;
const SAFE_LINK = /^(?:https?:\/\/|mailto:)\S+$/i;
const EMBEDDED_RASTER_IMAGE = /^data:image\/(?:png|jpeg|gif|webp);base64,[A-Za-z0-9+/]+={0,2}$/;

/** Only plain web and mail links are ever followed from a diagram. */
export function isSafeLinkUrl(text: string): boolean {
  return !UNSAFE_LINK_CHARACTER.test(text) && SAFE_LINK.test(text);
}

/** A PNG, JPEG, GIF or WebP picture embedded in base64: the only address an `image` may keep. */
export function isEmbeddedRasterImage(text: string): boolean {
  return EMBEDDED_RASTER_IMAGE.test(text);
}
