/**
 * Graphviz on workers. A layout cannot be interrupted inside Viz.js, but its worker can be ended: a render
 * given up while it runs ends its worker, and a spare one, already loaded, takes over at once. A worker
 * whose WebAssembly trapped (or which died) is replaced the same way, since its instance cannot be trusted
 * afterwards, and the render is tried once more on the fresh one: only a second failure reaches the user.
 */

import { DiagramAbortError } from "../contract";
import type { GraphvizRenderResult, GraphvizRuntime } from "./graphvizEngine";

/** The part of a Worker the pool uses. */
export interface WorkerLike {
  postMessage(message: unknown): void;
  terminate(): void;
  onmessage: ((event: MessageEvent) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
}

type Answer = { ready: true } | { result: GraphvizRenderResult } | { thrown: string };

/** One worker and its one request at a time. */
class VizWorker {
  readonly ready: Promise<void>;
  /** The worker died: it answers nothing any more. */
  broken = false;
  private readonly worker: WorkerLike;
  private pending: { resolve: (answer: Answer) => void; reject: (reason: unknown) => void } | undefined;

  constructor(worker: WorkerLike) {
    this.worker = worker;
    this.ready = new Promise<void>((resolve, reject) => {
      worker.onmessage = (event) => {
        const answer = event.data as Answer;
        if ("ready" in answer) return resolve();
        const pending = this.pending;
        this.pending = undefined;
        pending?.resolve(answer);
      };
      worker.onerror = (event) => {
        const failure = new Error(event.message || "The Graphviz worker failed.");
        this.broken = true;
        reject(failure);
        this.fail(failure);
      };
    });
    // A spare that never loads is only noticed when it is asked to render.
    this.ready.catch(() => undefined);
  }

  ask(source: string, engine: string): Promise<Answer> {
    return new Promise<Answer>((resolve, reject) => {
      this.pending = { resolve, reject };
      this.worker.postMessage({ source, engine });
    });
  }

  fail(reason: unknown): void {
    const pending = this.pending;
    this.pending = undefined;
    pending?.reject(reason);
  }

  terminate(): void {
    this.worker.terminate();
  }
}

export class GraphvizWorkerPool implements GraphvizRuntime {
  private readonly create: () => WorkerLike;
  private active: VizWorker;
  private spare: VizWorker | undefined;

  constructor(create: () => WorkerLike) {
    this.create = create;
    this.active = new VizWorker(create());
  }

  /** Waits until the first worker has loaded Graphviz. */
  async start(): Promise<void> {
    await this.active.ready;
  }

  async render(source: string, options: { format: "svg"; engine: string }, signal?: AbortSignal): Promise<GraphvizRenderResult> {
    try {
      return await this.renderOnce(source, options, signal);
    } catch (failure) {
      if (failure instanceof DiagramAbortError || signal?.aborted) throw failure;
      // The failed worker is gone; a fresh instance often draws the same graph at once.
      return this.renderOnce(source, options, signal);
    }
  }

  private async renderOnce(source: string, options: { format: "svg"; engine: string }, signal?: AbortSignal): Promise<GraphvizRenderResult> {
    if (signal?.aborted) throw new DiagramAbortError("graphviz");
    const worker = this.active;
    await worker.ready;
    const stop = (): void => {
      this.replace(worker);
      worker.fail(new DiagramAbortError("graphviz"));
    };
    signal?.addEventListener("abort", stop, { once: true });
    try {
      if (worker.broken) {
        this.replace(worker);
        throw new Error("The Graphviz worker failed.");
      }
      const answer = await worker.ask(source, options.engine).catch((failure: unknown) => {
        if (!(failure instanceof DiagramAbortError)) this.replace(worker);
        throw failure;
      });
      if ("thrown" in answer) {
        this.replace(worker);
        throw new Error(answer.thrown);
      }
      if ("result" in answer) return answer.result;
      throw new Error("The Graphviz worker gave no answer.");
    } finally {
      signal?.removeEventListener("abort", stop);
      this.keepSpare();
    }
  }

  terminate(): void {
    this.active.terminate();
    this.spare?.terminate();
    this.spare = undefined;
  }

  /** Ends a worker; the spare (or a new one) takes its place. */
  private replace(worker: VizWorker): void {
    worker.terminate();
    if (this.active !== worker) return;
    this.active = this.spare ?? new VizWorker(this.create());
    this.spare = undefined;
  }

  /** Once a render is given up, the next one should not wait for Graphviz to load: keep one spare ready. */
  private keepSpare(): void {
    if (this.spare === undefined) this.spare = new VizWorker(this.create());
  }
}

export async function loadGraphvizWorkers(): Promise<GraphvizWorkerPool> {
  const pool = new GraphvizWorkerPool(() => new Worker(new URL("./graphvizWorker.ts", import.meta.url), { type: "module" }));
  await pool.start();
  return pool;
}
