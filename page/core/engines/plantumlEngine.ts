/**
 * PlantUML diagrams. The checks, colouring and post-processing happen here; the drawing is done by a real
 * PlantUML engine that the desktop shell keeps warm in a worker process (see plantumlRuntime.ts).
 */

import type { DiagramDiagnostic, DiagramDrawer, DrawnDiagram, RenderOptions } from "../contract";
import { blockExternalResources, DiagramError, emptySourceDiagnostics, LazyRuntime } from "../contract";
import { type DiagramPalette, paletteFor } from "../palettes";
import { applyPaletteCanvas, applyPreviewBackground } from "../svg";
import { insertedAfter, timedLoad, userLine, type InsertedLines } from "./engineSupport";
import { loadPlantUmlRuntime, type PlantUmlRuntime } from "./plantumlRuntime";

export type PlantUmlLoader = () => Promise<PlantUmlRuntime>;

const START = /@start\w+/i;
const END = /@end\w+/i;
const START_LINE = /^\s*@start\w+.*$/im;
const REMOTE_INCLUDE = /^\s*!include(?:url)?\s+(?:https?:|\/\/)/im;

/** Skin parameters and the palette field that colours each. */
const SKIN_PARAMETERS: ReadonlyArray<readonly [string, keyof DiagramPalette]> = [
  ["BackgroundColor", "background"],
  ["DefaultFontColor", "primaryTextColor"],
  ["ArrowColor", "lineColor"],
  ["ArrowFontColor", "primaryTextColor"],
  ["NoteBackgroundColor", "noteBkgColor"],
  ["NoteBorderColor", "primaryBorderColor"],
  ["NoteFontColor", "noteTextColor"],
  ["ClassBackgroundColor", "primaryColor"],
  ["ClassBorderColor", "primaryBorderColor"],
  ["ClassFontColor", "primaryTextColor"],
  ["ParticipantBackgroundColor", "primaryColor"],
  ["ParticipantBorderColor", "primaryBorderColor"],
  ["ParticipantFontColor", "primaryTextColor"],
  ["ActivityBackgroundColor", "primaryColor"],
  ["ActivityBorderColor", "primaryBorderColor"],
  ["UsecaseBackgroundColor", "secondaryColor"],
  ["UsecaseBorderColor", "primaryBorderColor"],
  ["PackageBackgroundColor", "tertiaryColor"],
  ["PackageBorderColor", "primaryBorderColor"],
];

export function skinParameterLines(palette: DiagramPalette): string {
  return SKIN_PARAMETERS.map(([name, field]) => `skinparam ${name} ${String(palette[field])}`).join("\n");
}

/** The source as drawn: where the palette's lines went (after line `afterLine` of the user's text). */
export interface StyledPlantUmlSource {
  readonly source: string;
  readonly canvas?: string;
  readonly inserted?: InsertedLines;
}

/** The source coloured by the palette of the request, and the canvas colour of a dark palette. */
export function stylePlantUmlSource(source: string, options: RenderOptions): StyledPlantUmlSource {
  const palette = paletteFor(options.plantumlTheme ?? (options.theme === "dark" ? "dark" : undefined));
  if (palette === undefined) return { source };
  const canvas = palette.darkMode ? palette.background : undefined;
  const skin = skinParameterLines(palette);
  let inserted: InsertedLines | undefined;
  const styled = source.replace(START_LINE, (line: string, offset: number) => {
    inserted = insertedAfter(source, offset + line.length, skin);
    return `${line}\n${skin}`;
  });
  return { source: styled, ...(canvas !== undefined ? { canvas } : {}), ...(inserted ? { inserted } : {}) };
}

/** PlantUML's "(line N)" of the drawn text as the line of the user's text. */
export function plantUmlUserLine(message: string, inserted: InsertedLines | undefined): { message: string; line?: number } {
  const found = /\(line (\d+)\)\s*$/.exec(message);
  if (found === null) return { message };
  const line = userLine(Number(found[1]), inserted);
  return { message: `${message.slice(0, found.index)}(line ${line})`, line };
}

/** Diagnostics before rendering: blank source, then the start and end directives. */
export function plantUmlValidation(source: string): DiagramDiagnostic[] {
  const empty = emptySourceDiagnostics(source, "plantuml");
  if (empty.length > 0) return empty;
  if (!START.test(source)) {
    return [{ severity: "warning", code: "MISSING_START", message: "PlantUML source should contain an @start directive.", engine: "plantuml" }];
  }
  if (!END.test(source)) {
    return [{ severity: "error", code: "MISSING_END", message: "PlantUML source should contain an @end directive.", engine: "plantuml" }];
  }
  return [];
}

export class PlantUmlEngine implements DiagramDrawer {
  readonly language = "plantuml" as const;
  readonly emptySourceMessage = "Invalid PlantUML source.";
  initializedAt: number | undefined;
  private readonly runtime: LazyRuntime<PlantUmlRuntime>;

  constructor(loader: PlantUmlLoader = loadPlantUmlRuntime) {
    this.runtime = new LazyRuntime(loader);
  }

  async initialize(): Promise<void> {
    this.initializedAt = await timedLoad(this.runtime);
  }

  async validate(source: string): Promise<DiagramDiagnostic[]> {
    return plantUmlValidation(source);
  }

  /** The directives, remote includes and outside resources are checked before anything is drawn. */
  refuse(source: string, options: RenderOptions): DiagramError | undefined {
    const diagnostics = plantUmlValidation(source);
    if (options.allowRemoteIncludes !== true && REMOTE_INCLUDE.test(source)) {
      diagnostics.push({ severity: "error", code: "REMOTE_INCLUDE_BLOCKED", message: "Remote PlantUML includes are disabled by default.", engine: this.language });
    }
    if (diagnostics.some((diagnostic) => diagnostic.severity === "error")) {
      return new DiagramError("Invalid PlantUML source.", this.language, diagnostics);
    }
    try {
      blockExternalResources(source, this.language, options.allowRemoteIncludes);
    } catch (failure) {
      return failure as DiagramError;
    }
    return undefined;
  }

  // A render that overran its time would hold the PlantUML queue until it ends; stopping the worker ends it
  // now, and the next render starts a fresh one.
  timedOut(): void {
    void this.runtime.peek()?.then((runtime) => runtime.stop(), () => undefined);
  }

  async dispose(): Promise<void> {
    this.runtime.reset();
    this.initializedAt = undefined;
  }

  async draw(source: string, options: RenderOptions): Promise<DrawnDiagram> {
    const runtime = await this.runtime.load();
    const styled = stylePlantUmlSource(source, options);
    const svg = await new Promise<string>((resolve, reject) => {
      runtime.renderToString(styled.source.split(/\r?\n/), resolve, (reported) => {
        const { message, line } = plantUmlUserLine(reported, styled.inserted);
        const diagnostic = { severity: "error" as const, code: "PLANTUML_RENDER_ERROR", message, engine: this.language, ...(line ? { line } : {}) };
        reject(new DiagramError(message, this.language, [diagnostic]));
      }, { dark: options.theme === "dark" });
    });
    const style = (safe: string): string => applyPaletteCanvas(applyPreviewBackground(safe, options.background), styled.canvas);
    // What is left of the checks are warnings, such as a missing @start.
    return { svg, diagnostics: plantUmlValidation(source), style };
  }
}
