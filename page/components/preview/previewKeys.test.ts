import { describe, expect, it } from "vitest";
import { previewKeyAction, type KeyInput, type PreviewKeyAction } from "./previewKeys";

const press = (key: string, modifiers: Partial<KeyInput> = {}): KeyInput => ({
  key,
  ctrlKey: false,
  metaKey: false,
  shiftKey: false,
  altKey: false,
  ...modifiers,
});

describe("previewKeyAction", () => {
  it.each<[string, KeyInput, PreviewKeyAction]>([
    ["Escape closes", press("Escape"), { type: "close" }],
    ["+ zooms in", press("+", { shiftKey: true }), { type: "zoomBy", factor: 1.25 }],
    ["= zooms in", press("="), { type: "zoomBy", factor: 1.25 }],
    ["Ctrl and = still zooms in", press("=", { ctrlKey: true }), { type: "zoomBy", factor: 1.25 }],
    ["- zooms out", press("-"), { type: "zoomBy", factor: 0.8 }],
    ["_ zooms out", press("_", { shiftKey: true }), { type: "zoomBy", factor: 0.8 }],
    ["0 fits", press("0"), { type: "fit" }],
    ["1 shows actual size", press("1"), { type: "zoomTo", scale: 1 }],
    ["ArrowLeft shows more of the left", press("ArrowLeft"), { type: "pan", dx: 60, dy: 0 }],
    ["ArrowRight shows more of the right", press("ArrowRight"), { type: "pan", dx: -60, dy: 0 }],
    ["ArrowUp shows more of the top", press("ArrowUp"), { type: "pan", dx: 0, dy: 60 }],
    ["ArrowDown shows more of the bottom", press("ArrowDown"), { type: "pan", dx: 0, dy: -60 }],
    ["Shift makes the pan step 240 px", press("ArrowDown", { shiftKey: true }), { type: "pan", dx: 0, dy: -240 }],
  ])("%s", (_name, input, action) => {
    expect(previewKeyAction(input)).toEqual(action);
  });

  it.each<[string, KeyInput]>([
    ["Ctrl+1", press("1", { ctrlKey: true })],
    ["Meta+1", press("1", { metaKey: true })],
    ["Ctrl+ArrowLeft", press("ArrowLeft", { ctrlKey: true })],
    ["Meta+ArrowUp", press("ArrowUp", { metaKey: true })],
    ["Alt+Escape", press("Escape", { altKey: true })],
    ["Alt+=", press("=", { altKey: true })],
    ["a letter", press("f")],
    ["Enter", press("Enter")],
  ])("leaves %s alone", (_name, input) => {
    expect(previewKeyAction(input)).toBeUndefined();
  });
});
