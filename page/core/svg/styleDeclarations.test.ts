import { describe, expect, it } from "vitest";
import { filterStyleDeclarations } from "./styleDeclarations";

describe("filterStyleDeclarations", () => {
  it.each([
    [
      "keeps a fill, drops an unlisted property, neutralises an outside stroke",
      "fill: red; background-image: url(x.png); stroke: url(http://x.example/p.svg#p)",
      "fill:red;stroke:none",
    ],
    ["keeps a fill pointing inside the document unchanged", "fill:url(#grad)", "fill:url(#grad)"],
    ["lower-cases and decodes the property", "FILL: Red; \\73 troke: blue", "fill:Red;stroke:blue"],
    ["skips comments around the property", "/* a */ fill /* b */ : red", "fill:red"],
    ["splits only outside strings, comments and parentheses", "font-family:'a;b' /* ; */;transform:translate(1px/*;*/,2px)", "font-family:'a;b' /* ; */;transform:translate(1px/*;*/,2px)"],
    ["drops a declaration without a colon", "fill red; stroke: blue", "stroke:blue"],
    ["drops a declaration with an empty value", "fill: ; stroke:   ; opacity: 1", "opacity:1"],
    ["drops a value containing <", "font-family: '</style><script>'; fill: red", "fill:red"],
    ["drops a property split by a comment", "fi/**/ll: red", ""],
    ["drops a property with a longer name", "fill-x: red; filling: red", ""],
    ["drops what an unterminated comment hides", "fill: red /* ; stroke: blue", "fill:red"],
    ["keeps !important", "opacity: 0.5 !important", "opacity:0.5 !important"],
    ["returns nothing for an empty value", "  ;; ", ""],
  ])("%s", (_case, value, filtered) => {
    expect(filterStyleDeclarations(value)).toBe(filtered);
  });

  it.each([["behavior: url(x.htc)"], ["-moz-binding: url(x.xml#b)"], ["background: red"], ["cursor: pointer"], ["position: fixed"]])(
    "drops %s",
    (value) => {
      expect(filterStyleDeclarations(value)).toBe("");
    },
  );
});
