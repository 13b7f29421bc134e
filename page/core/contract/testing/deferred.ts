/** A task settled from outside, for tests that decide when an operation finishes. */
export interface Deferred<T> {
  readonly promise: Promise<T>;
  resolve(value: T): void;
  reject(reason: unknown): void;
}

export function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((onResolve, onReject) => {
    resolve = onResolve;
    reject = onReject;
  });
  return { promise, resolve, reject };
}

/** Lets every pending callback run (real timers only). */
export function settle(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

/** Outcome of a task without letting its failure escape, for checking state before it settles. */
export function track<T>(task: Promise<T>): { readonly state: "pending" | "resolved" | "rejected"; value?: T; reason?: unknown } {
  const tracked: { state: "pending" | "resolved" | "rejected"; value?: T; reason?: unknown } = { state: "pending" };
  task.then(
    (value) => Object.assign(tracked, { state: "resolved", value }),
    (reason: unknown) => Object.assign(tracked, { state: "rejected", reason }),
  );
  return tracked;
}
