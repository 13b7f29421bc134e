import { describe, expect, it } from "vitest";
import { initialFocusIndex, NO_ITEM, nextFocusIndex, type NavigableItem } from "./menuNavigation";

/** "x" an enabled item, "-" a disabled one, "c" checked, "C" checked but disabled. */
function menu(pattern: string): NavigableItem[] {
  return [...pattern].map((mark) => ({ disabled: mark === "-" || mark === "C", checked: mark === "c" || mark === "C" }));
}

describe("the item focused when a menu opens", () => {
  it.each([
    ["xxx", 0],
    ["-xx", 1],
    ["xxc", 2],
    ["xCx", 0],
    ["-C-x", 3],
    ["---", NO_ITEM],
    ["", NO_ITEM],
  ])("in %j is %i", (pattern, index) => {
    expect(initialFocusIndex(menu(pattern))).toBe(index);
  });
});

describe("moving the focus with the arrow keys", () => {
  it.each([
    ["xxx", 0, 1, 1],
    ["xxx", 2, 1, 0],
    ["xxx", 0, -1, 2],
    ["x-x", 0, 1, 2],
    ["x-x", 2, 1, 0],
    ["-x-x-", 3, 1, 1],
    ["-x-x-", 1, -1, 3],
    ["x--", 0, 1, 0],
    ["x--", 0, -1, 0],
    ["-x-", NO_ITEM, 1, 1],
    ["x-x-", NO_ITEM, -1, 2],
    ["---", 1, 1, NO_ITEM],
    ["", NO_ITEM, 1, NO_ITEM],
  ] as const)("in %j from %i by %i reaches %i", (pattern, from, step, index) => {
    expect(nextFocusIndex(menu(pattern), from, step)).toBe(index);
  });
});
