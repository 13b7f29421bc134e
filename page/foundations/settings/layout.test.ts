import { describe, expect, it } from "vitest";
import { clampPaneFraction, normaliseLayout, type PaneName } from "./layout";

describe("clampPaneFraction", () => {
  it.each<[PaneName, unknown, number]>([
    ["sidebar", 0.5, 0.32],
    ["sidebar", 0.01, 0.13],
    ["sidebar", 0.13, 0.13],
    ["ai", 0.36, 0.36],
    ["ai", 0.3, 0.3],
    ["ai", -1, 0.16],
    ["editor", 0.9, 0.75],
    ["editor", 0.1, 0.25],
    ["editor", 0.6, 0.6],
  ])("keeps %s %j within the pane's limits as %j", (pane, value, expected) => {
    expect(clampPaneFraction(pane, value)).toBe(expected);
  });

  it.each<[PaneName, unknown, number]>([
    ["sidebar", Number.NaN, 0.2],
    ["ai", Number.POSITIVE_INFINITY, 0.24],
    ["ai", "wide", 0.24],
    ["editor", "0.6", 0.5],
    ["editor", null, 0.5],
    ["editor", undefined, 0.5],
  ])("gives %s the default for %j", (pane, value, expected) => {
    expect(clampPaneFraction(pane, value)).toBe(expected);
  });
});

describe("normaliseLayout", () => {
  it("clamps what is out of range and fills in what is unusable or missing", () => {
    expect(normaliseLayout({ sidebar: 0.5, ai: "wide" })).toEqual({ sidebar: 0.32, ai: 0.24, editor: 0.5 });
  });

  it.each([undefined, null, "narrow", 3, []])("gives the default layout for a stored %j", (stored) => {
    expect(normaliseLayout(stored)).toEqual({ sidebar: 0.2, ai: 0.24, editor: 0.5 });
  });

  it("keeps only the three panes", () => {
    expect(normaliseLayout({ sidebar: 0.25, ai: 0.2, editor: 0.4, preview: 0.6 })).toEqual({
      sidebar: 0.25,
      ai: 0.2,
      editor: 0.4,
    });
  });
});
