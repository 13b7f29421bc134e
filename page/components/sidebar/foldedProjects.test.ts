import { describe, expect, it } from "vitest";
import { NONE_FOLDED, toggleFolded } from "./foldedProjects";

describe("folding projects", () => {
  it("folds, unfolds and leaves the earlier set untouched", () => {
    const one = toggleFolded(NONE_FOLDED, "p1");
    const two = toggleFolded(one, "p2");
    const back = toggleFolded(two, "p1");
    expect([[...NONE_FOLDED], [...one], [...two], [...back]]).toEqual([[], ["p1"], ["p1", "p2"], ["p2"]]);
  });
});
