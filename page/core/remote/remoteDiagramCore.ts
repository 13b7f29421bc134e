/**
 * Diagram Core as the page with the editor sees it: every render is drawn by the render host, a page of its
 * own in another web process, so no layout or sanitising ever runs on the editor's thread. A caller that
 * gives up (its signal aborts) is released at once and the host is told to give the request up too.
 *
 * The host gets one render of a language at a time; the others wait here. The host reads its messages only
 * between drawings, so a request sent while it draws would start there before the message giving it up is
 * read: typing would have every superseded text drawn in turn. Waiting here, a request given up is never
 * sent at all.
 */

import type { DiagramLanguage } from "../../foundations/languages";
import { invokeCommand, type ArgsOf, type CommandArgs } from "../../foundations/bridge";
import { DiagramAbortError, joinWithSignal, type RenderOptions, type RenderResult } from "../contract";
import { resolveLimits } from "../core/limits";
import { RenderScheduler } from "../core/scheduler";
import type { PictureRaster, RasterRequest } from "./pictureRaster";
import {
  decodeFailure,
  requestOptions,
  type HostRenderAnswer,
  type HostRenderRequest,
  type HostWarmUpAnswer,
} from "./protocol";

/** Options of one render; `raster` asks for a bitmap of a large picture beside its SVG. */
export interface RemoteRenderOptions extends RenderOptions {
  readonly raster?: RasterRequest;
}

/** A rendered picture, with the bitmap of a large one when it was asked for and could be drawn. */
export interface RemoteRenderResult extends RenderResult {
  readonly raster?: PictureRaster;
}

/** The commands this core sends; the shell hands them to the render host. */
export type RenderHostCommand = "render_diagram" | "render_cancel" | "render_warm_up";
export type CommandInvoker = (command: RenderHostCommand, args: CommandArgs) => Promise<unknown>;

/** Counts for the typing bench: renders asked for by this page, renders an engine started in the host. */
export interface RenderStats {
  readonly requested: number;
  readonly started: number;
}

export class RemoteDiagramCore {
  private readonly invoke: CommandInvoker;
  private readonly loaded = new Set<DiagramLanguage>();
  private readonly listeners = new Set<() => void>();
  private readonly lanes = new RenderScheduler(resolveLimits().maxQueueDepth);
  private counter = 0;
  private requested = 0;
  private hostStarted = 0;
  private newestSvg = "";

  constructor(invoke: CommandInvoker = (command, args) => invokeCommand(command, args as never)) {
    this.invoke = invoke;
  }

  /** One command to the host, its arguments checked against the bridge's declaration. */
  private call<C extends RenderHostCommand>(command: C, args: ArgsOf<C>): Promise<unknown> {
    return this.invoke(command, args as CommandArgs);
  }

  render(language: DiagramLanguage, source: string, options: RemoteRenderOptions = {}): Promise<RemoteRenderResult> {
    const signal = options.signal;
    if (signal?.aborted) return Promise.reject(new DiagramAbortError(language));
    this.requested += 1;
    const sent = this.lanes.schedule(language, () => this.send(language, source, options), signal);
    return joinWithSignal(
      sent.then(({ value }) => value),
      language,
      signal,
    );
  }

  /** Sends one request when its turn has come; a caller that leaves while the host draws cancels it there. */
  private send(language: DiagramLanguage, source: string, options: RemoteRenderOptions): Promise<RemoteRenderResult> {
    this.counter += 1;
    const { raster, ...renderOptions } = options;
    const request: HostRenderRequest = {
      id: `render-${this.counter}`,
      language,
      source,
      options: requestOptions(renderOptions),
      ...(raster == null ? {} : { raster }),
    };
    const signal = options.signal;
    const cancel = (): void => {
      this.call("render_cancel", { id: request.id }).catch(() => undefined);
    };
    signal?.addEventListener("abort", cancel, { once: true });
    return this.call("render_diagram", { request })
      .then((raw) => this.settle(language, raw as HostRenderAnswer, signal))
      .finally(() => signal?.removeEventListener("abort", cancel));
  }

  /** Loads the language's engine in the host ahead of its first diagram. */
  async warmUp(language: DiagramLanguage): Promise<void> {
    (await this.call("render_warm_up", { language })) as HostWarmUpAnswer;
    this.markLoaded(language);
  }

  /** Whether the host is known to have the language's engine loaded. */
  isLoaded(language: DiagramLanguage): boolean {
    return this.loaded.has(language);
  }

  /** Calls the listener whenever an engine becomes known as loaded; returns the unsubscribe. */
  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** The SVG of the latest picture handed to a caller still waiting: what the preview shows, also as a bitmap. */
  newestPicture(): string {
    return this.newestSvg;
  }

  /** The counts as of the latest answer of the host. */
  stats(): RenderStats {
    return { requested: this.requested, started: this.hostStarted };
  }

  private settle(language: DiagramLanguage, answer: HostRenderAnswer, signal: AbortSignal | undefined): RemoteRenderResult {
    this.hostStarted = answer.started;
    if ("result" in answer) {
      this.markLoaded(language);
      if (signal?.aborted !== true) this.newestSvg = answer.result.svg;
      return answer.raster === undefined ? answer.result : { ...answer.result, raster: answer.raster };
    }
    const failure = decodeFailure(answer.failure, language);
    // Any finding of the engine itself means it loaded; a loading failure or time-out does not.
    if (failure.diagnostics.some((diagnostic) => diagnostic.code !== "ENGINE_INITIALIZE_TIMEOUT")) this.markLoaded(language);
    throw failure;
  }

  private markLoaded(language: DiagramLanguage): void {
    if (this.loaded.has(language)) return;
    this.loaded.add(language);
    for (const listener of [...this.listeners]) listener();
  }
}

/**
 * Loads the engines one after the other in idle time after start, so the first diagram of each language
 * finds its engine ready. A failure only means that language loads on its first diagram instead.
 */
export async function warmUpInTurn(core: Pick<RemoteDiagramCore, "warmUp" | "isLoaded">, languages: readonly DiagramLanguage[]): Promise<void> {
  for (const language of languages) {
    if (core.isLoaded(language)) continue;
    await core.warmUp(language).catch(() => undefined);
  }
}
