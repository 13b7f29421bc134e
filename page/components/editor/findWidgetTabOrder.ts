/**
 * Keeps Monaco's find widget out of the Tab order while it is closed. The closed widget stays in the
 * page, only slid out of view, so without this Tab would stop on its invisible inputs and buttons.
 */

/** The widget's controls that can take keyboard focus. */
export const FOCUSABLE_CONTROLS = 'input, textarea, [tabindex], [role="button"], [role="checkbox"]';

/** The tab index attribute each control had before it was taken out; null when it had none. */
const rememberedTabIndex = new WeakMap<Element, string | null>();

/** Takes every focusable control inside `widget` out of the Tab order, remembering its tab index. */
export function takeOutOfTabOrder(widget: ParentNode): void {
  for (const control of widget.querySelectorAll(FOCUSABLE_CONTROLS)) {
    if (!rememberedTabIndex.has(control)) rememberedTabIndex.set(control, control.getAttribute("tabindex"));
    control.setAttribute("tabindex", "-1");
  }
}

/** Gives the controls taken out by `takeOutOfTabOrder` their former tab indexes back. */
export function restoreTabOrder(widget: ParentNode): void {
  for (const control of widget.querySelectorAll(FOCUSABLE_CONTROLS)) {
    if (!rememberedTabIndex.has(control)) continue;
    const tabIndex = rememberedTabIndex.get(control) ?? null;
    rememberedTabIndex.delete(control);
    if (tabIndex === null) control.removeAttribute("tabindex");
    else control.setAttribute("tabindex", tabIndex);
  }
}

/** The part of Monaco's find widget class that the adjustment wraps. */
export interface FindWidgetClass {
  prototype: {
    getDomNode(): HTMLElement;
    _reveal(...args: unknown[]): void;
    _hide(...args: unknown[]): void;
  };
}

const adjusted = new WeakSet<object>();

/**
 * Wraps the widget's own show and hide, once per page. Hiding takes the controls out after the
 * widget's own hide has run; showing restores them before the widget's own reveal, so that the
 * widget still decides afterwards which of its buttons are enabled and focusable.
 */
export function keepClosedFindWidgetOutOfTabOrder(findWidget: FindWidgetClass): void {
  const prototype = findWidget.prototype;
  if (adjusted.has(prototype)) return;
  adjusted.add(prototype);
  const reveal = prototype._reveal;
  const hide = prototype._hide;
  prototype._reveal = function (this: FindWidgetClass["prototype"], ...args: unknown[]) {
    restoreTabOrder(this.getDomNode());
    reveal.apply(this, args);
  };
  prototype._hide = function (this: FindWidgetClass["prototype"], ...args: unknown[]) {
    hide.apply(this, args);
    takeOutOfTabOrder(this.getDomNode());
  };
}
