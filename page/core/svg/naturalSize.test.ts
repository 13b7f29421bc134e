import { describe, expect, it } from "vitest";
import { sizeFromAttributes, type Size } from "./naturalSize";

describe("sizeFromAttributes", () => {
  it.each<[string, string | null, string | null, string | null, Size | undefined]>([
    ["plain numbers", "400", "100", "0 0 10 10", { width: 400, height: 100 }],
    ["numbers with units", "62pt", "116.5px", null, { width: 62, height: 116.5 }],
    ["a percentage width falls back to the viewBox for both", "100%", "300", "0 0 640 480", { width: 640, height: 480 }],
    ["an empty height falls back to the viewBox", "400", "", "0 0 640 480", { width: 640, height: 480 }],
    ["a missing width falls back to the viewBox", null, "300", "-5 -5 320,240", { width: 320, height: 240 }],
    ["a zero width falls back to the viewBox", "0", "300", "0 0 320 240", { width: 320, height: 240 }],
    ["text that is no number falls back to the viewBox", "auto", "300", "0 0 320 240", { width: 320, height: 240 }],
    ["no attributes and no viewBox give none", null, null, null, undefined],
    ["a viewBox without area gives none", null, null, "0 0 0 240", undefined],
    ["a malformed viewBox gives none", null, null, "0 0 320", undefined],
  ])("%s", (_name, width, height, viewBox, expected) => {
    expect(sizeFromAttributes(width, height, viewBox)).toEqual(expected);
  });
});
