/** Whether a key pressed anywhere in the window belongs to something other than the large preview. */

/** Input types that take typed text; buttons, boxes and sliders do not. */
const NON_TEXT_INPUT_TYPES = new Set(["button", "checkbox", "color", "file", "hidden", "image", "radio", "range", "reset", "submit"]);

function isEditable(element: Element | null): boolean {
  if (!element) return false;
  if (element instanceof HTMLTextAreaElement || element instanceof HTMLSelectElement) return true;
  if (element instanceof HTMLInputElement) return !NON_TEXT_INPUT_TYPES.has(element.type);
  return element.closest('[contenteditable]:not([contenteditable="false"])') !== null;
}

/** An open flyout menu or modal dialog takes the keys. */
function overlayIsOpen(document: Document): boolean {
  return document.querySelector(".fluent-flyout, .dialog-scrim") !== null;
}

export function keyBelongsElsewhere(event: KeyboardEvent, document: Document): boolean {
  return event.defaultPrevented || isEditable(document.activeElement) || overlayIsOpen(document);
}
