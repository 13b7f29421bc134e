import { describe, expect, it } from "vitest";
import { translate } from "../../i18n";
import { panelButtonRows } from "./panelButtons";

describe("panelButtonRows", () => {
  it.each([
    [null, [false, false, false]],
    ["templates", [true, false, false]],
    ["cloud", [false, true, false]],
    ["settings", [false, false, true]],
  ] as const)("with %j open, pressed is %j", (activePanel, pressed) => {
    expect(panelButtonRows(activePanel).map((row) => row.pressed)).toEqual(pressed);
  });

  it("labels the cloud button apart from its tooltip", () => {
    expect(panelButtonRows(null).map((row) => [row.panel, translate(row.titleKey), translate(row.labelKey), row.command])).toEqual([
      ["templates", "Templates", "Templates", "onToggleTemplates"],
      ["cloud", "Rezevev Uvidu", "Cloud", "onToggleCloud"],
      ["settings", "Settings", "Settings", "onToggleSettings"],
    ]);
  });
});
