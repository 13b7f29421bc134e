/** One timer for a store's debounced writes: each new record replaces the waiting one and restarts the wait. */

export interface DebouncedWrite<T> {
  /** Writes `record` after the delay, unless another call comes first. */
  schedule(record: T): void;
  /** Forgets the waiting record, if any. */
  cancel(): void;
}

export function debouncedWrite<T>(delayMs: number, write: (record: T) => void): DebouncedWrite<T> {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const cancel = (): void => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  return {
    schedule(record) {
      cancel();
      timer = setTimeout(() => {
        timer = null;
        write(record);
      }, delayMs);
    },
    cancel,
  };
}
