/**
 * What crosses between the page with the editor and the render host: a render request, its answer, and a
 * failure as plain data that becomes a `DiagramError` again on the other side.
 */

import type { DiagramLanguage } from "../../foundations/languages";
import {
  DiagramAbortError,
  DiagramError,
  type DiagramDiagnostic,
  type RenderOptions,
  type RenderResult,
} from "../contract";
import type { PictureRaster, RasterRequest } from "./pictureRaster";

/** The options of a request as they travel: everything but the caller's signal. */
export type HostRenderOptions = Omit<RenderOptions, "signal">;

export interface HostRenderRequest {
  /** Chosen by the page; a later "cancel" names it. */
  readonly id: string;
  readonly language: DiagramLanguage;
  readonly source: string;
  readonly options: HostRenderOptions;
  /** A large picture comes with a bitmap of it too. */
  readonly raster?: RasterRequest;
}

export interface HostFailure {
  readonly name: string;
  readonly message: string;
  readonly diagnostics: readonly DiagramDiagnostic[];
}

export type HostRenderAnswer = ({ readonly result: RenderResult; readonly raster?: PictureRaster } | { readonly failure: HostFailure }) & {
  /** Renders an engine was asked for since the host page loaded, as of this answer. */
  readonly started: number;
};

export interface HostWarmUpAnswer {
  /** How long loading the engine's runtime took, when the engine reports it. */
  readonly initializedInMs?: number;
}

export function encodeFailure(failure: unknown): HostFailure {
  if (failure instanceof Error) {
    const diagnostics = failure instanceof DiagramError ? [...failure.diagnostics] : [];
    return { name: failure.name, message: failure.message, diagnostics };
  }
  return { name: "Error", message: String(failure), diagnostics: [] };
}

/** The failure as the page's code expects it: a `DiagramError` carrying the host's name and diagnostics. */
export function decodeFailure(failure: HostFailure, language: DiagramLanguage): DiagramError {
  if (failure.name === "DiagramAbortError") return new DiagramAbortError(language);
  const error = new DiagramError(failure.message, language, failure.diagnostics);
  error.name = failure.name;
  return error;
}

export function requestOptions(options: RenderOptions): HostRenderOptions {
  const travelling: RenderOptions = { ...options };
  delete travelling.signal;
  return travelling;
}
