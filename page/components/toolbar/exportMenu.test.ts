import { describe, expect, it } from "vitest";
import { translate } from "../../i18n";
import { exportMenuRows } from "./exportMenu";

describe("exportMenuRows", () => {
  it.each([
    ["mermaid", "mmd source"],
    ["plantuml", "puml source"],
    ["graphviz", "dot source"],
    ["d2", "d2 source"],
  ] as const)("the source item of a %s document reads %s", (language, label) => {
    const [source] = exportMenuRows(language, false);
    expect(source?.id).toBe("source");
    expect(translate(source?.labelKey ?? "", source?.labelValues)).toBe(label);
  });

  it.each([
    [true, [false, false, false, false, false, false]],
    [false, [false, true, true, true, true, true]],
  ])("with canExport %s the items are disabled as %j", (canExport, disabled) => {
    expect(exportMenuRows("mermaid", canExport).map((row) => row.disabled)).toEqual(disabled);
  });

  it("lists the formats in order with their icons, texts and commands", () => {
    expect(
      exportMenuRows("mermaid", true).map((row) => [row.id, row.icon, translate(row.labelKey, row.labelValues), row.command]),
    ).toEqual([
      ["source", "document", "mmd source", "onExportSource"],
      ["svg", "vector", "SVG image", "onExportSvg"],
      ["png", "picture", "PNG image", "onExportPng"],
      ["jpg", "picture", "JPG image", "onExportJpg"],
      ["pdf", "document", "PDF document", "onExportPdf"],
      ["gif", "frame", "GIF image", "onExportGif"],
    ]);
  });
});
