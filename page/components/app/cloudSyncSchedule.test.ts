import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createCloudSyncSchedule } from "./cloudSyncSchedule";

const doc = (id: string, source = "a") => ({ id, source });

describe("createCloudSyncSchedule", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function schedule(signedIn = true) {
    const autoSync = vi.fn((_document: { id: string; source: string }) => Promise.resolve());
    const onFailure = vi.fn();
    return { autoSync, onFailure, sync: createCloudSyncSchedule({ isSignedIn: () => signedIn, autoSync, onFailure }) };
  }

  it("syncs a document once, 900 ms after the last of two saves 0.5 s apart, with the latest record", () => {
    const { autoSync, sync } = schedule();
    sync.schedule(doc("d1", "first"));
    vi.advanceTimersByTime(500);
    sync.schedule(doc("d1", "second"));
    vi.advanceTimersByTime(899);
    expect(autoSync).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(autoSync.mock.calls).toEqual([[doc("d1", "second")]]);
  });

  it("keeps a timer per document, and does nothing while signed out", () => {
    const { autoSync, sync } = schedule();
    sync.schedule(doc("d1"));
    sync.schedule(doc("d2"));
    vi.advanceTimersByTime(900);
    expect(autoSync.mock.calls.map(([document]) => document.id)).toEqual(["d1", "d2"]);

    const signedOut = schedule(false);
    signedOut.sync.schedule(doc("d1"));
    vi.advanceTimersByTime(5000);
    expect(signedOut.autoSync).not.toHaveBeenCalled();
  });

  it("reports a failed sync, and stopAll cancels what is pending", async () => {
    const { autoSync, onFailure, sync } = schedule();
    autoSync.mockRejectedValueOnce(new Error("offline"));
    sync.schedule(doc("d1"));
    await vi.advanceTimersByTimeAsync(900);
    expect(onFailure).toHaveBeenCalledWith(new Error("offline"));

    sync.schedule(doc("d2"));
    sync.stopAll();
    vi.advanceTimersByTime(5000);
    expect(autoSync).toHaveBeenCalledTimes(1);
  });
});
