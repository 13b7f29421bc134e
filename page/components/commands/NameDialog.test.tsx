// @vitest-environment jsdom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { NameDialog } from "./NameDialog";
import type { NameDialogRequest } from "./ports";

declare global {
  var IS_REACT_ACT_ENVIRONMENT: boolean;
}

let host: HTMLDivElement;
let root: Root;

beforeEach(() => {
  globalThis.IS_REACT_ACT_ENVIRONMENT = true;
  host = document.createElement("div");
  document.body.append(host);
  root = createRoot(host);
});

afterEach(() => {
  act(() => root.unmount());
  document.body.replaceChildren();
});

function request(fields: Partial<NameDialogRequest> = {}): NameDialogRequest {
  return {
    title: "Rename document",
    label: "Document name",
    initialValue: "flow",
    suffix: ".mmd",
    okLabel: "Rename",
    onSubmit: vi.fn(),
    ...fields,
  };
}

function show(shown: NameDialogRequest, onClose = vi.fn()) {
  act(() => root.render(<NameDialog request={shown} onClose={onClose} />));
  return { onClose, onSubmit: shown.onSubmit };
}

const field = () => host.querySelector("input")!;
const dialog = () => host.querySelector<HTMLElement>("[role=dialog]")!;
const buttons = () => [...host.querySelectorAll("button")];
const confirmButton = () => buttons()[0]!;

function type(text: string) {
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(field(), text);
    field().dispatchEvent(new Event("input", { bubbles: true }));
  });
}

function press(target: EventTarget, key: string) {
  act(() => {
    target.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
  });
}

function pointerDown(target: EventTarget) {
  act(() => {
    target.dispatchEvent(new MouseEvent("pointerdown", { bubbles: true }));
  });
}

describe("NameDialog", () => {
  it("opens as a modal dialog named by its title, with the field focused and its text selected", () => {
    show(request());
    expect(dialog().getAttribute("aria-modal")).toBe("true");
    expect(document.getElementById(dialog().getAttribute("aria-labelledby")!)?.textContent).toBe("Rename document");
    expect(host.querySelector(`label[for="${field().id}"]`)?.textContent).toBe("Document name");
    expect(document.activeElement).toBe(field());
    expect([field().value, field().selectionStart, field().selectionEnd]).toEqual(["flow", 0, 4]);
    expect(host.querySelector(".name-dialog-suffix")?.textContent).toBe(".mmd");
    expect(buttons().map((button) => button.textContent)).toEqual(["Rename", "Cancel"]);
    expect(host.querySelector(".dialog-scrim")).not.toBeNull();
  });

  it("shows no suffix when the request has none", () => {
    show(request({ suffix: undefined }));
    expect(host.querySelector(".name-dialog-suffix")).toBeNull();
  });

  it.each([
    ["", true],
    ["   ", true],
    [" \t", true],
    [" a ", false],
  ])("with %j in the field the confirming button is disabled: %s", (text, disabled) => {
    show(request());
    type(text);
    expect(confirmButton().disabled).toBe(disabled);
  });

  it.each([
    ["the confirming button", () => act(() => confirmButton().click())],
    ["Enter in the field", () => press(field(), "Enter")],
  ])("%s submits the trimmed text and closes", (_, confirm) => {
    const { onClose, onSubmit } = show(request());
    type("  Plan B  ");
    confirm();
    expect(onSubmit).toHaveBeenCalledExactlyOnceWith("Plan B");
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("ignores Enter while the field holds only spaces", () => {
    const { onClose, onSubmit } = show(request());
    type("   ");
    press(field(), "Enter");
    expect(onSubmit).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
  });

  it("leaves Enter to an input method that is composing text", () => {
    const { onSubmit } = show(request());
    act(() => {
      field().dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", isComposing: true, bubbles: true }));
    });
    expect(onSubmit).not.toHaveBeenCalled();
  });

  it.each([
    ["Cancel", () => act(() => buttons()[1]!.click())],
    ["Escape in the field", () => press(field(), "Escape")],
    ["Escape elsewhere", () => press(document.body, "Escape")],
    ["a press on the backdrop", () => pointerDown(host.querySelector(".dialog-scrim")!)],
  ])("%s closes without submitting", (_, dismiss) => {
    const { onClose, onSubmit } = show(request());
    dismiss();
    expect(onClose).toHaveBeenCalledOnce();
    expect(onSubmit).not.toHaveBeenCalled();
  });

  it("stays open on a press inside the dialog", () => {
    const { onClose } = show(request());
    pointerDown(dialog().querySelector("h2")!);
    expect(onClose).not.toHaveBeenCalled();
  });

  it("takes the focus back when it moves outside, selecting the whole text again", () => {
    const outside = document.createElement("button");
    document.body.append(outside);
    show(request());
    type("roadmap");
    act(() => buttons()[1]!.focus());
    expect(document.activeElement).toBe(buttons()[1]);
    act(() => outside.focus());
    expect(document.activeElement).toBe(field());
    expect([field().selectionStart, field().selectionEnd]).toEqual([0, 7]);
  });

  it("starts over with the initial value of a new request", () => {
    const { onClose } = show(request());
    type("edited");
    show(request({ title: "New project", initialValue: "Untitled project", suffix: undefined }), onClose);
    expect(field().value).toBe("Untitled project");
    expect(document.activeElement).toBe(field());
  });
});
