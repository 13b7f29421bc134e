/** Milliseconds on a clock that never goes backwards; only differences between readings mean anything. */
export type MonotonicClock = () => number;

export const monotonicNow: MonotonicClock = () => performance.now();
