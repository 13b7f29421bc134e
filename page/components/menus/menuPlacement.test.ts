import { describe, expect, it } from "vitest";
import { placeMenu, pointAnchor } from "./menuPlacement";

const window = { width: 1200, height: 800 };
const button = (top: number, left: number) => ({ top, bottom: top + 28, left, right: left + 28 });

describe("placing a menu in window coordinates", () => {
  it.each([
    ["below a button high in the window", button(100, 40), "start", { top: 133, left: 40 }],
    ["below while 220 px still fit", button(552, 40), "start", { top: 585, left: 40 }],
    ["above a button near the bottom", button(553, 40), "start", { bottom: 252, left: 40 }],
    ["above a row at the very bottom", button(760, 40), "start", { bottom: 45, left: 40 }],
    ["end-aligned with the button's right edge", button(100, 900), "end", { top: 133, right: 272 }],
    ["end-aligned but kept 8 px off the right edge", button(100, 1180), "end", { top: 133, right: 8 }],
    ["start-aligned but kept 8 px off the left edge", button(100, 3), "start", { top: 133, left: 8 }],
  ] as const)("%s", (_, anchor, align, position) => {
    expect(placeMenu(anchor, align, window)).toEqual(position);
  });

  it.each([
    ["high in the window", 200, 300, { top: 305, left: 200 }],
    ["near the bottom", 200, 700, { bottom: 105, left: 200 }],
    ["at the left edge", 2, 300, { top: 305, left: 8 }],
  ])("a context menu opened %s sits at the point", (_, x, y, position) => {
    expect(placeMenu(pointAnchor(x, y), "start", window)).toEqual(position);
  });
});
