import { describe, expect, it } from "vitest";
import { fractionFromLeft, fractionFromRight, percent } from "./splitterMath";

describe("splitter maths", () => {
  it.each([
    [300, { left: 100, width: 1000 }, 0.2],
    [100, { left: 100, width: 1000 }, 0],
    [500, { left: 100, width: 0 }, null],
  ])("from the left: pointer %s in %j → %s", (x, area, fraction) => {
    expect(fractionFromLeft(x, area)).toBe(fraction);
  });

  it("from the right: moving the pointer left widens the pane", () => {
    const area = { left: 0, width: 1000 };
    expect(fractionFromRight(760, area)).toBeCloseTo(0.24);
    expect(fractionFromRight(600, area)).toBeCloseTo(0.4);
    expect(fractionFromRight(600, { left: 0, width: 0 })).toBeNull();
  });

  it.each([[0.2, 20], [0.245, 25], [0.3333, 33]])("%s is %s %%", (fraction, whole) => {
    expect(percent(fraction)).toBe(whole);
  });
});
