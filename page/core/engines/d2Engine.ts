/** D2 diagrams, compiled and rendered by D2's WebAssembly build on a worker of its own. */

import type { DiagramDiagnostic, DiagramDrawer, DrawnDiagram, RenderOptions } from "../contract";
import { DiagramError, emptySourceDiagnostics, LazyRuntime } from "../contract";
import { d2Diagnostics } from "./d2Errors";
import { timedLoad } from "./engineSupport";

const failureText = (failure: unknown): string => (failure instanceof Error ? failure.message : String(failure));

/** Options handed to D2 for one render. */
export interface D2RenderOptions {
  layout: string;
  sketch: boolean;
  themeID: number;
  darkThemeID?: number;
  pad?: number;
  scale?: number;
  noXMLTag: true;
}

/** The part of D2's browser object the engine uses. It answers one request at a time. */
export interface D2Runtime {
  compile(source: string, options?: Record<string, unknown>): Promise<{
    diagram: unknown;
    renderOptions?: Record<string, unknown>;
  }>;
  render(diagram: unknown, options?: Record<string, unknown>): Promise<string>;
  readonly worker?: { terminate(): void };
}

export type D2Loader = () => Promise<D2Runtime>;

const loadD2: D2Loader = async () => {
  const { D2 } = await import("@terrastruct/d2");
  return new D2() as unknown as D2Runtime;
};

/** D2 theme ids by theme name. */
export const D2_THEME_IDS: Readonly<Record<string, number>> = { default: 0, dark: 200, terminal: 300 };

export function d2RenderOptions(options: RenderOptions): D2RenderOptions {
  const namedTheme = options.d2Theme !== undefined ? D2_THEME_IDS[options.d2Theme] : undefined;
  return {
    layout: options.layout ?? "dagre",
    sketch: options.sketch ?? false,
    themeID: options.themeId ?? namedTheme ?? (options.theme === "dark" ? 200 : 0),
    ...(options.darkThemeId !== undefined ? { darkThemeID: options.darkThemeId } : {}),
    ...(options.pad !== undefined ? { pad: options.pad } : {}),
    ...(options.scale !== undefined ? { scale: options.scale } : {}),
    noXMLTag: true,
  };
}

/** Holds the D2 object; disposing waits for a pending load and stops its worker. */
class D2RuntimeHolder extends LazyRuntime<D2Runtime> {
  async disposeRuntime(): Promise<void> {
    const pending = this.peek();
    this.reset();
    if (pending === undefined) return;
    const runtime = await pending.catch(() => undefined);
    runtime?.worker?.terminate();
  }
}

export class D2Engine implements DiagramDrawer {
  readonly language = "d2" as const;
  readonly emptySourceMessage = "D2 source is empty.";
  readonly drawFailureCode = "D2_RENDER_ERROR";
  initializedAt: number | undefined;
  private readonly runtime: D2RuntimeHolder;
  private readonly inFlight = new Set<Promise<unknown>>();

  constructor(loader: D2Loader = loadD2) {
    this.runtime = new D2RuntimeHolder(loader);
  }

  async initialize(): Promise<void> {
    this.initializedAt = await timedLoad(this.runtime);
  }

  async validate(source: string): Promise<DiagramDiagnostic[]> {
    const empty = emptySourceDiagnostics(source, this.language);
    if (empty.length > 0) return empty;
    const d2 = await this.runtime.load();
    try {
      await d2.compile(source, {});
      return [];
    } catch (failure) {
      const message = failureText(failure);
      return d2Diagnostics(message, "D2_COMPILE_ERROR") ?? [{ severity: "error", code: "D2_COMPILE_ERROR", message, engine: this.language }];
    }
  }

  draw(source: string, options: RenderOptions): Promise<DrawnDiagram> {
    const task = this.drawNow(source, options);
    this.inFlight.add(task);
    const forget = (): void => {
      this.inFlight.delete(task);
    };
    task.then(forget, forget);
    return task;
  }

  async dispose(): Promise<void> {
    await Promise.allSettled([...this.inFlight]);
    await this.runtime.disposeRuntime();
    this.initializedAt = undefined;
  }

  /**
   * Draws; a failure of the runtime itself (not D2's report of errors in the text) ends that runtime, and
   * the drawing is tried once more on a fresh one: only a second failure reaches the user.
   */
  private async drawNow(source: string, options: RenderOptions): Promise<DrawnDiagram> {
    try {
      return await this.drawOnce(source, options);
    } catch (failure) {
      if (failure instanceof DiagramError || options.signal?.aborted) throw failure;
      await this.runtime.disposeRuntime();
      return this.drawOnce(source, options);
    }
  }

  private async drawOnce(source: string, options: RenderOptions): Promise<DrawnDiagram> {
    const d2 = await this.runtime.load();
    const d2Options = d2RenderOptions(options);
    try {
      const compiled = await d2.compile(source, { ...d2Options });
      return { svg: await d2.render(compiled.diagram, { ...compiled.renderOptions, ...d2Options }) };
    } catch (failure) {
      // D2's own report of errors in the text: one readable line each, at the user's line and column.
      const diagnostics = d2Diagnostics(failureText(failure), this.drawFailureCode);
      if (diagnostics === null) throw failure;
      throw new DiagramError(diagnostics.map((diagnostic) => diagnostic.message).join("\n"), this.language, diagnostics, { cause: failure });
    }
  }
}
