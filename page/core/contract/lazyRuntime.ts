/**
 * Holds a runtime that is loaded on first use. Every caller of load() shares one pending load; a load
 * that fails is forgotten before its failure reaches the callers, so the next load() starts afresh.
 */
export class LazyRuntime<T> {
  readonly loader: () => Promise<T>;
  loading: Promise<T> | undefined = undefined;

  constructor(loader: () => Promise<T>) {
    this.loader = loader;
  }

  load(): Promise<T> {
    if (this.loading) return this.loading;
    let started: Promise<T>;
    try {
      started = Promise.resolve(this.loader());
    } catch (failure) {
      started = Promise.reject(failure);
    }
    const attempt: Promise<T> = started.catch((failure: unknown) => {
      // A reset (and a newer load) may have happened meanwhile; only forget this attempt.
      if (this.loading === attempt) this.loading = undefined;
      throw failure;
    });
    this.loading = attempt;
    return attempt;
  }

  /** The current load, pending or finished, without starting one. */
  peek(): Promise<T> | undefined {
    return this.loading;
  }

  reset(): void {
    this.loading = undefined;
  }
}
