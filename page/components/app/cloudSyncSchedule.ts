/**
 * Automatic cloud sync after saves: one timer per document, restarted by every save, so that saves in
 * quick succession sync once, 900 ms after the last.
 */

export const CLOUD_SYNC_DELAY_MS = 900;

export interface CloudSyncPorts<D extends { readonly id: string }> {
  isSignedIn(): boolean;
  autoSync(document: D): Promise<unknown>;
  onFailure(reason: unknown): void;
}

export interface CloudSyncSchedule<D> {
  schedule(document: D): void;
  /** Stops every pending timer (the page is going away). */
  stopAll(): void;
}

export function createCloudSyncSchedule<D extends { readonly id: string }>(
  ports: CloudSyncPorts<D>,
  delayMs = CLOUD_SYNC_DELAY_MS,
): CloudSyncSchedule<D> {
  const timers = new Map<string, ReturnType<typeof setTimeout>>();
  return {
    schedule(document) {
      if (!ports.isSignedIn()) return;
      const pending = timers.get(document.id);
      if (pending !== undefined) clearTimeout(pending);
      timers.set(
        document.id,
        setTimeout(() => {
          timers.delete(document.id);
          ports.autoSync(document).catch(ports.onFailure);
        }, delayMs),
      );
    },
    stopAll() {
      for (const timer of timers.values()) clearTimeout(timer);
      timers.clear();
    },
  };
}
