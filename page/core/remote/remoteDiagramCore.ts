/**
 * Diagram Core as the page with the editor sees it: every render is drawn by the render host, a page of its
 * own in another web process, so no layout or sanitising ever runs on the editor's thread. A caller that
 * gives up (its signal aborts) is released at once and the host is told to give the request up too.
 */

import type { DiagramLanguage } from "../../foundations/languages";
import { invokeCommand, type CommandArgs } from "../../foundations/bridge";
import { DiagramAbortError, type RenderOptions, type RenderResult } from "../contract";
import {
  decodeFailure,
  requestOptions,
  type HostRenderAnswer,
  type HostRenderRequest,
  type HostWarmUpAnswer,
} from "./protocol";

export type CommandInvoker = (command: string, args?: CommandArgs) => Promise<unknown>;

/** Counts for the typing bench: renders asked for by this page, renders an engine started in the host. */
export interface RenderStats {
  readonly requested: number;
  readonly started: number;
}

export class RemoteDiagramCore {
  private readonly invoke: CommandInvoker;
  private readonly loaded = new Set<DiagramLanguage>();
  private readonly listeners = new Set<() => void>();
  private counter = 0;
  private requested = 0;
  private hostStarted = 0;

  constructor(invoke: CommandInvoker = invokeCommand) {
    this.invoke = invoke;
  }

  render(language: DiagramLanguage, source: string, options: RenderOptions = {}): Promise<RenderResult> {
    const signal = options.signal;
    if (signal?.aborted) return Promise.reject(new DiagramAbortError(language));
    this.requested += 1;
    this.counter += 1;
    const request: HostRenderRequest = { id: `render-${this.counter}`, language, source, options: requestOptions(options) };
    const answer = this.invoke("render_diagram", { request }).then((raw) => this.settle(language, raw as HostRenderAnswer));
    if (signal === undefined) return answer;
    return new Promise<RenderResult>((resolve, reject) => {
      const leave = (): void => {
        reject(new DiagramAbortError(language));
        this.invoke("render_cancel", { id: request.id }).catch(() => undefined);
      };
      signal.addEventListener("abort", leave, { once: true });
      answer.then(resolve, reject).finally(() => signal.removeEventListener("abort", leave));
    });
  }

  /** Loads the language's engine in the host ahead of its first diagram. */
  async warmUp(language: DiagramLanguage): Promise<void> {
    (await this.invoke("render_warm_up", { language })) as HostWarmUpAnswer;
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

  /** The counts as of the latest answer of the host. */
  stats(): RenderStats {
    return { requested: this.requested, started: this.hostStarted };
  }

  private settle(language: DiagramLanguage, answer: HostRenderAnswer): RenderResult {
    this.hostStarted = answer.started;
    if ("result" in answer) {
      this.markLoaded(language);
      return answer.result;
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
