/** The Export menu: the source always, the five image formats only while the picture may be exported. */

import { languageExtension, type DiagramLanguage } from "../../foundations/languages";
import type { ToolbarCommand } from "./toolbarProps";

export type ExportIcon = "document" | "vector" | "picture" | "frame";

export interface ExportMenuRow {
  readonly id: "source" | "svg" | "png" | "jpg" | "pdf" | "gif";
  readonly labelKey: string;
  readonly labelValues?: Readonly<Record<string, string>>;
  readonly icon: ExportIcon;
  readonly disabled: boolean;
  readonly command: ToolbarCommand;
}

const IMAGE_FORMATS = [
  { id: "svg", labelKey: "toolbar.exportSvg", icon: "vector", command: "onExportSvg" },
  { id: "png", labelKey: "toolbar.exportPng", icon: "picture", command: "onExportPng" },
  { id: "jpg", labelKey: "toolbar.exportJpg", icon: "picture", command: "onExportJpg" },
  { id: "pdf", labelKey: "toolbar.exportPdf", icon: "document", command: "onExportPdf" },
  { id: "gif", labelKey: "toolbar.exportGif", icon: "frame", command: "onExportGif" },
] as const;

export function exportMenuRows(language: DiagramLanguage, canExport: boolean): readonly ExportMenuRow[] {
  return [
    {
      id: "source",
      labelKey: "toolbar.exportSource",
      labelValues: { extension: languageExtension(language) },
      icon: "document",
      disabled: false,
      command: "onExportSource",
    },
    ...IMAGE_FORMATS.map((format) => ({ ...format, disabled: !canExport })),
  ];
}
