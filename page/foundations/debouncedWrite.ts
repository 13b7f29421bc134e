/**
 * One timer for a store's debounced writes: each new record replaces the waiting one and restarts the
 * wait. With `maxWaitMs`, a record that keeps being replaced is still written that long after the first
 * of them came, so that work which goes on and on (typing) is never far from the disk.
 */

export interface DebouncedWrite<T> {
  /** Writes `record` after the delay, unless another call comes first. */
  schedule(record: T): void;
  /** Forgets the waiting record, if any. */
  cancel(): void;
}

export function debouncedWrite<T>(
  delayMs: number,
  write: (record: T) => void,
  { maxWaitMs = Number.POSITIVE_INFINITY }: { readonly maxWaitMs?: number } = {},
): DebouncedWrite<T> {
  let timer: ReturnType<typeof setTimeout> | null = null;
  let firstWaitingAt: number | null = null;
  const cancel = (): void => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    firstWaitingAt = null;
  };
  return {
    schedule(record) {
      const now = Date.now();
      const since = firstWaitingAt ?? now;
      if (timer !== null) clearTimeout(timer);
      firstWaitingAt = since;
      const wait = Math.max(0, Math.min(delayMs, since + maxWaitMs - now));
      timer = setTimeout(() => {
        timer = null;
        firstWaitingAt = null;
        write(record);
      }, wait);
    },
    cancel,
  };
}
