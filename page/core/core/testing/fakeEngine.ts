import type { DiagramLanguage } from "../../../foundations/languages";
import {
  DiagramError,
  emptySourceDiagnostics,
  type DiagramDiagnostic,
  type DiagramEngine,
  type RenderOptions,
  type RenderResult,
} from "../../contract";
import { deferred, type Deferred } from "../../contract/testing/deferred";

export function fakeResult(language: DiagramLanguage, source: string, durationMs = 7): RenderResult {
  return { language, format: "svg", svg: `<svg>${source}</svg>`, diagnostics: [], metrics: { durationMs } };
}

/**
 * An engine without a runtime. By default it initialises at once and renders `<svg>{source}</svg>`,
 * refusing a blank source like the real engines; tests swap the behaviours they need.
 */
export class FakeEngine implements DiagramEngine {
  readonly language: DiagramLanguage;
  initializedAt: number | undefined;
  initializeCalls = 0;
  disposeCalls = 0;
  readonly renders: { source: string; options: RenderOptions | undefined }[] = [];
  initializeWith: () => Promise<void> = () => Promise.resolve();
  renderWith: (source: string, options?: RenderOptions) => Promise<RenderResult> = (source) =>
    Promise.resolve(fakeResult(this.language, source));
  disposeWith: () => Promise<void> = () => Promise.resolve();

  constructor(language: DiagramLanguage) {
    this.language = language;
  }

  async initialize(): Promise<void> {
    this.initializeCalls += 1;
    await this.initializeWith();
    this.initializedAt = 1;
  }

  async validate(source: string): Promise<DiagramDiagnostic[]> {
    return emptySourceDiagnostics(source, this.language);
  }

  render(source: string, options?: RenderOptions): Promise<RenderResult> {
    this.renders.push({ source, options });
    const empty = emptySourceDiagnostics(source, this.language);
    if (empty.length > 0) return Promise.reject(new DiagramError("Diagram source is empty.", this.language, empty));
    return this.renderWith(source, options);
  }

  dispose(): Promise<void> {
    this.disposeCalls += 1;
    this.initializedAt = undefined;
    return this.disposeWith();
  }

  /** From now on every render waits until the test settles it; returns the list of waiting renders. */
  holdRenders(): Deferred<RenderResult>[] {
    const held: Deferred<RenderResult>[] = [];
    this.renderWith = () => {
      const render = deferred<RenderResult>();
      held.push(render);
      return render.promise;
    };
    return held;
  }
}
