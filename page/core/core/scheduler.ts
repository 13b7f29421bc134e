import type { DiagramLanguage } from "../../foundations/languages";
import {
  DiagramAbortError,
  DiagramLimitError,
  monotonicNow,
  underlyingCompletion,
  type MonotonicClock,
} from "../contract";

/** What a scheduled operation yields, with how long it waited before it was called. */
export interface ScheduledAnswer<T> {
  readonly value: T;
  readonly queueTimeMs: number;
}

interface QueueEntry {
  readonly operation: () => Promise<unknown>;
  readonly resolve: (answer: ScheduledAnswer<unknown>) => void;
  readonly reject: (reason: unknown) => void;
  readonly signal: AbortSignal | undefined;
  readonly enqueuedAt: number;
}

/**
 * One first-in-first-out queue per language. Operations of one language run strictly one after the
 * other, and the next starts only when the previous one's underlying work has ended, even when its
 * caller already got a time-out. Languages drain independently.
 */
export class RenderScheduler {
  readonly maxDepth: number;
  private readonly queues = new Map<DiagramLanguage, QueueEntry[]>();
  private readonly active = new Set<DiagramLanguage>();
  private readonly draining = new Map<DiagramLanguage, Promise<void>>();
  private readonly now: MonotonicClock;

  constructor(maxDepth: number, now: MonotonicClock = monotonicNow) {
    this.maxDepth = maxDepth;
    this.now = now;
  }

  /** Requests of the language waiting their turn; the running one is not counted. */
  waiting(language: DiagramLanguage): number {
    return this.queues.get(language)?.length ?? 0;
  }

  schedule<T>(
    language: DiagramLanguage,
    operation: () => Promise<T>,
    signal?: AbortSignal,
  ): Promise<ScheduledAnswer<T>> {
    if (signal?.aborted) return Promise.reject(new DiagramAbortError(language));
    const queue = this.queues.get(language) ?? [];
    if (queue.length >= this.maxDepth) {
      return Promise.reject(
        new DiagramLimitError(language, "QUEUE_FULL", `Render queue limit of ${this.maxDepth} reached.`),
      );
    }
    const answer = new Promise<ScheduledAnswer<T>>((resolve, reject) => {
      const entry: QueueEntry = {
        operation,
        resolve: resolve as (answer: ScheduledAnswer<unknown>) => void,
        reject,
        signal,
        enqueuedAt: this.now(),
      };
      queue.push(entry);
      // A request given up while it waits leaves the queue at once, so it never starts and never
      // takes a place from a newer one.
      signal?.addEventListener("abort", () => this.dropWaiting(language, entry), { once: true });
    });
    this.queues.set(language, queue);
    this.startDrain(language);
    return answer;
  }

  /** Rejects every waiting entry of every language with the reason; running operations go on. */
  clear(reason: unknown): void {
    const queues = [...this.queues.values()];
    this.queues.clear();
    for (const queue of queues) {
      for (const entry of queue.splice(0)) entry.reject(reason);
    }
  }

  /** Clears the queues, then waits until every drain has ended. */
  async dispose(reason: unknown): Promise<void> {
    this.clear(reason);
    await Promise.allSettled([...this.draining.values()]);
  }

  private startDrain(language: DiagramLanguage): void {
    if (this.draining.has(language)) return;
    const drain: Promise<void> = this.drainLoop(language).finally(() => {
      if (this.draining.get(language) === drain) this.draining.delete(language);
      if (this.waiting(language) > 0) this.startDrain(language);
    });
    this.draining.set(language, drain);
  }

  private async drainLoop(language: DiagramLanguage): Promise<void> {
    if (this.active.has(language)) return;
    this.active.add(language);
    try {
      for (let entry = this.takeNext(language); entry; entry = this.takeNext(language)) {
        await this.run(language, entry);
      }
    } finally {
      this.active.delete(language);
      if (this.queues.get(language)?.length === 0) this.queues.delete(language);
    }
  }

  private dropWaiting(language: DiagramLanguage, entry: QueueEntry): void {
    const queue = this.queues.get(language);
    const index = queue?.indexOf(entry) ?? -1;
    if (queue === undefined || index < 0) return;
    queue.splice(index, 1);
    entry.reject(new DiagramAbortError(language));
  }

  private takeNext(language: DiagramLanguage): QueueEntry | undefined {
    return this.queues.get(language)?.shift();
  }

  private async run(language: DiagramLanguage, entry: QueueEntry): Promise<void> {
    if (entry.signal?.aborted) {
      entry.reject(new DiagramAbortError(language));
      return;
    }
    const startedAt = this.now();
    let task: Promise<unknown>;
    try {
      task = entry.operation();
    } catch (failure) {
      entry.reject(failure);
      return;
    }
    const completion = underlyingCompletion(task);
    try {
      entry.resolve({ value: await task, queueTimeMs: startedAt - entry.enqueuedAt });
    } catch (failure) {
      entry.reject(failure);
    }
    if (completion) await completion;
  }
}
