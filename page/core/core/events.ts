import type { DiagramLanguage } from "../../foundations/languages";
import { DiagramError } from "../contract";

export type DiagramCoreEvent =
  | { readonly type: "render-start"; readonly language: DiagramLanguage }
  | {
      readonly type: "render-success";
      readonly language: DiagramLanguage;
      readonly durationMs: number;
      readonly cached: boolean;
    }
  | { readonly type: "render-error"; readonly language: DiagramLanguage; readonly code: string }
  | { readonly type: "engine-dispose"; readonly language: DiagramLanguage };

export type DiagramCoreEventListener = (event: DiagramCoreEvent) => void;

/** The code a failed render is reported with. */
export function failureCode(failure: unknown): string {
  if (failure instanceof DiagramError) return failure.diagnostics[0]?.code ?? "DIAGRAM_ERROR";
  return "UNKNOWN_ERROR";
}
