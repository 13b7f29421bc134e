import type { DiagramLanguage } from "../../foundations/languages";
import { monotonicNow, type MonotonicClock } from "./clock";
import { DiagramAbortError, DiagramTimeoutError } from "./errors";
import { MAX_RENDER_TIMEOUT_MS } from "./options";

/**
 * Key under which a raced task carries its operation's underlying completion: a task that settles
 * when the operation really settles and never fails. The scheduler waits for it before the next
 * render of the language, because a render that lost its race keeps its runtime busy.
 */
export const UNDERLYING_COMPLETION: unique symbol = Symbol.for("diagram-core-underlying-completion");

export type TaskWithCompletion<T> = Promise<T> & { [UNDERLYING_COMPLETION]?: Promise<void> };

/** The underlying completion a task carries, if it carries one. */
export function underlyingCompletion(task: unknown): Promise<void> | undefined {
  if ((typeof task !== "object" && typeof task !== "function") || task === null) return undefined;
  const completion = (task as { [UNDERLYING_COMPLETION]?: unknown })[UNDERLYING_COMPLETION];
  return completion instanceof Promise ? (completion as Promise<void>) : undefined;
}

function withCompletion<T>(task: Promise<T>, completion: Promise<void>): TaskWithCompletion<T> {
  Object.defineProperty(task, UNDERLYING_COMPLETION, { value: completion, enumerable: false });
  return task;
}

function isValidTimeout(ms: number): boolean {
  return Number.isSafeInteger(ms) && ms > 0 && ms <= MAX_RENDER_TIMEOUT_MS;
}

/**
 * Bounds an already started operation by a time-out and an optional signal. The operation is never
 * interrupted. A result that arrives after the deadline still counts as a time-out, which also covers
 * a renderer that blocked the thread so long that the timer could not fire.
 */
export function withRenderTimeout<T>(
  operation: Promise<T>,
  language: DiagramLanguage,
  timeoutMs: number,
  signal?: AbortSignal,
  now: MonotonicClock = monotonicNow,
): TaskWithCompletion<T> {
  const settled = Promise.resolve(operation);
  const completion = settled.then(
    () => undefined,
    () => undefined,
  );
  return withCompletion(race(settled, language, timeoutMs, signal, now), completion);
}

function race<T>(
  operation: Promise<T>,
  language: DiagramLanguage,
  timeoutMs: number,
  signal: AbortSignal | undefined,
  now: MonotonicClock,
): Promise<T> {
  if (signal?.aborted) return Promise.reject(new DiagramAbortError(language));
  if (!isValidTimeout(timeoutMs)) {
    return Promise.reject(
      new RangeError(`timeoutMs must be a positive integer no greater than ${MAX_RENDER_TIMEOUT_MS}.`),
    );
  }
  return new Promise<T>((resolve, reject) => {
    const startedAt = now();
    let decided = false;
    const decide = (outcome: () => void): void => {
      if (decided) return;
      decided = true;
      clearTimeout(timer);
      signal?.removeEventListener("abort", onAbort);
      outcome();
    };
    const onAbort = (): void => decide(() => reject(new DiagramAbortError(language)));
    const timer = setTimeout(() => decide(() => reject(new DiagramTimeoutError(language, timeoutMs))), timeoutMs);
    signal?.addEventListener("abort", onAbort, { once: true });
    const late = (): boolean => now() - startedAt > timeoutMs;
    operation.then(
      (value) => decide(() => (late() ? reject(new DiagramTimeoutError(language, timeoutMs)) : resolve(value))),
      (failure: unknown) => decide(() => reject(late() ? new DiagramTimeoutError(language, timeoutMs) : failure)),
    );
  });
}

/**
 * Lets one caller stop waiting for a task that others share: the result follows the task, or fails
 * with DiagramAbortError as soon as the caller's signal aborts. The task itself goes on.
 */
export function joinWithSignal<T>(task: Promise<T>, language: DiagramLanguage, signal?: AbortSignal): Promise<T> {
  if (!signal) return task;
  if (signal.aborted) return Promise.reject(new DiagramAbortError(language));
  return new Promise<T>((resolve, reject) => {
    const onAbort = (): void => reject(new DiagramAbortError(language));
    signal.addEventListener("abort", onAbort, { once: true });
    task.then(
      (value) => {
        signal.removeEventListener("abort", onAbort);
        resolve(value);
      },
      (failure: unknown) => {
        signal.removeEventListener("abort", onAbort);
        reject(failure);
      },
    );
  });
}
