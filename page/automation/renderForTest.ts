/** A render through Diagram Core whose outcome crosses the WebDriver boundary as plain data. */

import type { DiagramLanguage } from "../foundations/languages";
import type { DiagramCore } from "../core/core";
import type { DiagramDiagnostic, RenderMetrics, RenderOptions } from "../core/contract";

export type TestRenderAnswer =
  | { svg: string; diagnostics: readonly DiagramDiagnostic[]; metrics: RenderMetrics }
  | { failure: { name: string; message: string; diagnostics: readonly DiagramDiagnostic[] } };

export async function renderForTest(
  core: Pick<DiagramCore, "render">,
  language: DiagramLanguage,
  source: string,
  options?: RenderOptions,
): Promise<TestRenderAnswer> {
  try {
    const result = await core.render(language, source, options);
    return { svg: result.svg, diagnostics: result.diagnostics, metrics: result.metrics };
  } catch (failure) {
    const error = failure instanceof Error ? failure : new Error(String(failure));
    const diagnostics = (failure as { diagnostics?: readonly DiagramDiagnostic[] }).diagnostics ?? [];
    return { failure: { name: error.name, message: error.message, diagnostics } };
  }
}
