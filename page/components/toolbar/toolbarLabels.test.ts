import { describe, expect, it } from "vitest";
import { showsToolbarLabels } from "./toolbarLabels";

describe("showsToolbarLabels", () => {
  it.each([
    [950, false],
    [1179, false],
    [1180, false],
    [1180.5, true],
    [1181, true],
    [1920, true],
  ])("at a window %f px wide: %s", (width, shown) => {
    expect(showsToolbarLabels(width)).toBe(shown);
  });
});
