/**
 * The ten diagram palettes. Five carry the names of Mermaid's built-in themes, five are the program's own;
 * Mermaid draws its own five itself, Graphviz and PlantUML take every palette from this table.
 */

export interface DiagramPalette {
  readonly darkMode?: true;
  readonly background: string;
  readonly primaryColor: string;
  readonly primaryBorderColor: string;
  readonly primaryTextColor: string;
  readonly lineColor: string;
  readonly secondaryColor: string;
  readonly tertiaryColor: string;
  readonly noteBkgColor: string;
  readonly noteTextColor: string;
  readonly edgeLabelBackground: string;
}

type PaletteRow = [
  darkMode: boolean,
  background: string,
  primaryColor: string,
  primaryBorderColor: string,
  primaryTextColor: string,
  lineColor: string,
  secondaryColor: string,
  tertiaryColor: string,
  noteBkgColor: string,
  noteTextColor: string,
  edgeLabelBackground: string,
];

const ROWS: Readonly<Record<string, PaletteRow>> = {
  default: [false, "#ffffff", "#ececff", "#9370db", "#333333", "#333333", "#ffffde", "#ffffff", "#fff5ad", "#333333", "#ffffff"],
  dark: [true, "#333333", "#1f2020", "#81b1db", "#cccccc", "#cccccc", "#1f2020", "#1f2020", "#1f2020", "#cccccc", "#333333"],
  forest: [false, "#ffffff", "#cde498", "#13540c", "#13540c", "#13540c", "#cdffb2", "#ffffff", "#cde498", "#13540c", "#ffffff"],
  neutral: [false, "#ffffff", "#eeeeee", "#999999", "#333333", "#666666", "#f5f5f5", "#ffffff", "#eeeeee", "#333333", "#ffffff"],
  base: [false, "#ffffff", "#ffffff", "#333333", "#333333", "#333333", "#f5f5f5", "#ffffff", "#f5f5f5", "#333333", "#ffffff"],
  ocean: [false, "#ffffff", "#e0f2fe", "#0284c7", "#0c4a6e", "#0ea5e9", "#cffafe", "#f0f9ff", "#bae6fd", "#0c4a6e", "#f0f9ff"],
  sunset: [false, "#ffffff", "#ffe4e6", "#f43f5e", "#881337", "#fb7185", "#fed7aa", "#fff7ed", "#fecdd3", "#881337", "#fff7ed"],
  candy: [false, "#ffffff", "#f3e8ff", "#a855f7", "#581c87", "#c084fc", "#fce7f3", "#faf5ff", "#e9d5ff", "#581c87", "#faf5ff"],
  mint: [false, "#ffffff", "#dcfce7", "#16a34a", "#14532d", "#22c55e", "#d1fae5", "#f0fdf4", "#bbf7d0", "#14532d", "#f0fdf4"],
  midnight: [true, "#0f172a", "#1e293b", "#38bdf8", "#e2e8f0", "#818cf8", "#312e81", "#1e1b4b", "#1e293b", "#e2e8f0", "#1e293b"],
};

function paletteFromRow(row: PaletteRow): DiagramPalette {
  const [darkMode, background, primaryColor, primaryBorderColor, primaryTextColor, lineColor, secondaryColor,
    tertiaryColor, noteBkgColor, noteTextColor, edgeLabelBackground] = row;
  return {
    ...(darkMode ? { darkMode: true as const } : {}),
    background,
    primaryColor,
    primaryBorderColor,
    primaryTextColor,
    lineColor,
    secondaryColor,
    tertiaryColor,
    noteBkgColor,
    noteTextColor,
    edgeLabelBackground,
  };
}

/** The palettes by diagram-theme name, in the order of the theme list. */
export const DIAGRAM_PALETTES: Readonly<Record<string, DiagramPalette>> = Object.freeze(
  Object.fromEntries(Object.entries(ROWS).map(([name, row]) => [name, Object.freeze(paletteFromRow(row))])),
);

/** The program's own palettes, drawn by Mermaid from theme variables rather than a built-in theme. */
export const OWN_PALETTES: ReadonlySet<string> = new Set(["ocean", "sunset", "candy", "mint", "midnight"]);

export function paletteFor(name: string | undefined): DiagramPalette | undefined {
  if (name === undefined || !Object.hasOwn(DIAGRAM_PALETTES, name)) return undefined;
  return DIAGRAM_PALETTES[name];
}
