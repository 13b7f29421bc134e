/**
 * The values the interface offers for the appearance and rendering settings, each list in menu order.
 * Display names come from the catalogue ("mermaidTheme.<value>", "d2Theme.<id>",
 * "previewBackground.<value>").
 */

export type AppearanceTheme = "light" | "dark" | "system";

export const APPEARANCE_THEMES: readonly AppearanceTheme[] = ["light", "dark", "system"];

/** Diagram colour themes; used for Mermaid, Graphviz and PlantUML alike. */
export const DIAGRAM_THEMES = [
  "default",
  "dark",
  "forest",
  "neutral",
  "base",
  "ocean",
  "sunset",
  "candy",
  "mint",
  "midnight",
] as const;

export type DiagramTheme = (typeof DIAGRAM_THEMES)[number];

export interface D2ThemeRow {
  /** Stored as is and handed to the D2 renderer. */
  readonly id: number;
  /** For reference only; the interface shows the catalogue text. */
  readonly englishName: string;
}

/** The D2 renderer has no theme 2. */
export const D2_THEMES: readonly D2ThemeRow[] = [
  { id: 0, englishName: "Neutral default" },
  { id: 1, englishName: "Neutral grey" },
  { id: 3, englishName: "Flagship Terrastruct" },
  { id: 4, englishName: "Cool classics" },
  { id: 5, englishName: "Mixed berry blue" },
  { id: 6, englishName: "Grape soda" },
  { id: 7, englishName: "Aubergine" },
  { id: 8, englishName: "Colorblind clear" },
  { id: 100, englishName: "Dark mauve" },
  { id: 200, englishName: "Dark terminal" },
  { id: 300, englishName: "Terminal" },
];

export type D2LayoutEngine = "dagre" | "elk";

export const D2_LAYOUT_ENGINES: readonly D2LayoutEngine[] = ["dagre", "elk"];

export type PreviewBackground = "dark" | "black" | "white" | "gray";

export interface PreviewBackgroundRow {
  readonly value: PreviewBackground;
  readonly colour: string;
}

export const PREVIEW_BACKGROUNDS: readonly PreviewBackgroundRow[] = [
  { value: "dark", colour: "#0b1220" },
  { value: "black", colour: "#000000" },
  { value: "white", colour: "#ffffff" },
  { value: "gray", colour: "#6b7280" },
];

const FALLBACK_BACKGROUND_COLOUR = "#ffffff";

/** The colour behind the rendered diagram; white for a value this build does not know. */
export function previewBackgroundColour(value: string): string {
  return PREVIEW_BACKGROUNDS.find((row) => row.value === value)?.colour ?? FALLBACK_BACKGROUND_COLOUR;
}

/** Source editor font sizes, whole pixels. */
export const FONT_SIZE_RANGE = { min: 12, max: 20, step: 1 } as const;

export const TEMPERATURE_RANGE = { min: 0, max: 2, step: 0.1 } as const;
