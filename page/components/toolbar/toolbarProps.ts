/** What the application shell hands the toolbar. */

import type { DiagramLanguage } from "../../foundations/languages";
import type { AppearanceTheme, DiagramTheme, PreviewBackground } from "../../foundations/settings";

export type ToolbarPanel = "templates" | "cloud" | "settings";

/** The one settings field an appearance menu changes. */
export type AppearanceUpdate =
  | { readonly mermaidTheme: DiagramTheme }
  | { readonly previewBackground: PreviewBackground }
  | { readonly theme: AppearanceTheme };

export interface ToolbarCommands {
  /** New document in the active document's language. */
  readonly onNew: () => void;
  readonly onNewMermaid: () => void;
  readonly onNewPlantUML: () => void;
  readonly onNewGraphviz: () => void;
  readonly onNewD2: () => void;
  readonly onOpen: () => void;
  readonly onSave: () => void;
  readonly onSaveAs: () => void;
  readonly onRender: () => void;
  readonly onExportSource: () => void;
  readonly onExportSvg: () => void;
  readonly onExportPng: () => void;
  readonly onExportJpg: () => void;
  readonly onExportPdf: () => void;
  readonly onExportGif: () => void;
  readonly onToggleTemplates: () => void;
  readonly onToggleCloud: () => void;
  readonly onToggleSettings: () => void;
}

export type ToolbarCommand = keyof ToolbarCommands;

export interface ToolbarProps extends ToolbarCommands {
  /** The active document's language. */
  readonly language: DiagramLanguage;
  /** Whether the active document has unsaved changes. */
  readonly dirty: boolean;
  readonly isOpening: boolean;
  readonly isSaving: boolean;
  readonly activePanel: ToolbarPanel | null;
  /** Whether the picture on screen may be exported as an image. */
  readonly canExport: boolean;
  /** The message shown in the status area, already in the interface language. */
  readonly notice: string | null;
  readonly mermaidTheme: DiagramTheme;
  readonly previewBackground: PreviewBackground;
  readonly theme: AppearanceTheme;
  readonly onUpdateAppearance: (fields: AppearanceUpdate) => void;
}
