import { describe, expect, it } from "vitest";
import { translate } from "../../i18n";
import {
  appearanceRows,
  backgroundRows,
  backgroundSwatchColour,
  diagramThemeRows,
  shownAppearance,
} from "./appearanceChoices";

const checkedValues = (rows: readonly { value: string; checked: boolean }[]) =>
  rows.filter((row) => row.checked).map((row) => row.value);

describe("the appearance menus", () => {
  it.each([
    ["diagram theme", diagramThemeRows, "ocean", ["ocean"]],
    ["diagram theme", diagramThemeRows, "retro", []],
    ["background", backgroundRows, "gray", ["gray"]],
    ["background", backgroundRows, "sepia", []],
    ["appearance", appearanceRows, "dark", ["dark"]],
    ["appearance", appearanceRows, "", []],
  ])("the %s menu with %j checks %j", (_menu, rows, current, checked) => {
    expect(checkedValues(rows(current))).toEqual(checked);
  });

  it.each([
    [diagramThemeRows, ["Default", "Dark", "Forest", "Neutral", "Base", "Ocean", "Sunset", "Candy", "Mint", "Midnight"]],
    [backgroundRows, ["Dark", "Black", "White", "Gray"]],
    [appearanceRows, ["Light", "Dark", "Use system setting"]],
  ])("lists every choice with its translated label, in order (%#)", (rows, labels) => {
    expect(rows("").map((row) => translate(row.labelKey))).toEqual(labels);
  });

  it("gives each background its colour", () => {
    expect(backgroundRows("white").map((row) => [row.value, row.colour])).toEqual([
      ["dark", "#0b1220"],
      ["black", "#000000"],
      ["white", "#ffffff"],
      ["gray", "#6b7280"],
    ]);
  });

  it.each([
    ["dark", "#0b1220"],
    ["white", "#ffffff"],
    ["sepia", null],
    ["", null],
  ])("the background button's swatch for %j is %j", (value, colour) => {
    expect(backgroundSwatchColour(value)).toBe(colour);
  });

  it.each([
    ["light", "light"],
    ["dark", "dark"],
    ["system", "system"],
    ["sepia", "system"],
  ])("the appearance button for %j shows the %s icon", (value, shown) => {
    expect(shownAppearance(value)).toBe(shown);
  });
});
