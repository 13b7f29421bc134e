import { describe, expect, it } from "vitest";
import { nextShownContent, type ShownContent } from "./shownContent";

const picture: ShownContent = { svg: "<svg>a</svg>", error: "" };

describe("nextShownContent", () => {
  it.each<[string, string, string | null | undefined, ShownContent]>([
    ["a render under way keeps the picture", "", null, picture],
    ["an empty error text counts as none", "", "", picture],
    ["a new picture replaces it", "<svg>b</svg>", null, { svg: "<svg>b</svg>", error: "" }],
    ["an error replaces it", "", "Parse error", { svg: "", error: "Parse error" }],
  ])("%s", (_name, svg, error, expected) => {
    expect(nextShownContent(picture, svg, error)).toEqual(expected);
  });

  it("returns the same content when nothing changed, so nothing is measured again", () => {
    expect(nextShownContent(picture, "<svg>a</svg>", undefined)).toBe(picture);
  });
});
