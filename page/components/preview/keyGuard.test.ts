// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { keyBelongsElsewhere } from "./keyGuard";

afterEach(() => {
  document.body.innerHTML = "";
});

const key = (handledBefore = false) => {
  const event = new KeyboardEvent("keydown", { key: "+", cancelable: true });
  if (handledBefore) event.preventDefault();
  return event;
};

function focusNew(markup: string): void {
  document.body.innerHTML = markup;
  (document.body.querySelector("[data-focus]") as HTMLElement).focus();
}

describe("keyBelongsElsewhere", () => {
  it.each([
    ["a text field", '<input data-focus type="text">', true],
    ["a search field", '<input data-focus type="search">', true],
    ["a text area", "<textarea data-focus></textarea>", true],
    ["a selection list", "<select data-focus><option>a</option></select>", true],
    ["editable content", '<div contenteditable="true"><span data-focus tabindex="0">x</span></div>', true],
    ["a checkbox", '<input data-focus type="checkbox">', false],
    ["a button", "<button data-focus>Fit</button>", false],
    ["content made not editable", '<div contenteditable="false"><span data-focus tabindex="0">x</span></div>', false],
  ])("with the focus in %s: %s", (_name, markup, expected) => {
    focusNew(markup);
    expect(keyBelongsElsewhere(key(), document)).toBe(expected);
  });

  it.each([
    ["a flyout menu", '<div class="fluent-flyout"></div>'],
    ["a modal dialog", '<div class="dialog-scrim"></div>'],
  ])("takes every key while %s is open", (_name, markup) => {
    document.body.innerHTML = markup;
    expect(keyBelongsElsewhere(key(), document)).toBe(true);
  });

  it("takes a key another handler already handled", () => {
    expect([keyBelongsElsewhere(key(true), document), keyBelongsElsewhere(key(false), document)]).toEqual([true, false]);
  });
});
