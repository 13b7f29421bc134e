import { describe, expect, it, vi } from "vitest";
import { LazyRuntime } from "./lazyRuntime";
import { deferred } from "./testing/deferred";

describe("LazyRuntime", () => {
  it("starts nothing until first asked, then shares one load among all callers", async () => {
    const loader = vi.fn(() => Promise.resolve({ version: 1 }));
    const runtime = new LazyRuntime(loader);
    expect(runtime.peek()).toBeUndefined();
    expect(loader).not.toHaveBeenCalled();

    const [first, second] = [runtime.load(), runtime.load()];
    expect(first).toBe(second);
    expect(runtime.peek()).toBe(first);
    expect(await first).toEqual({ version: 1 });
    expect(runtime.load()).toBe(first);
    expect(loader).toHaveBeenCalledTimes(1);
  });

  it("forgets a failed load before its callers see the failure, so the next load retries", async () => {
    const loader = vi
      .fn<() => Promise<string>>()
      .mockRejectedValueOnce(new Error("network gone"))
      .mockResolvedValueOnce("runtime");
    const runtime = new LazyRuntime(loader);

    const seenOnFailure = await runtime.load().catch((failure: unknown) => ({ failure, loading: runtime.loading }));
    expect(seenOnFailure).toEqual({ failure: new Error("network gone"), loading: undefined });

    await expect(runtime.load()).resolves.toBe("runtime");
    expect(loader).toHaveBeenCalledTimes(2);
  });

  it("treats a loader that throws at once like one that fails later", async () => {
    const runtime = new LazyRuntime<string>(() => {
      throw new Error("no module");
    });
    await expect(runtime.load()).rejects.toThrow("no module");
    expect(runtime.peek()).toBeUndefined();
  });

  it("starts afresh after reset, and a stale failure does not clear the newer load", async () => {
    const stale = deferred<string>();
    const loads = [stale.promise, Promise.resolve("fresh")];
    const runtime = new LazyRuntime(() => loads.shift()!);

    const first = runtime.load();
    runtime.reset();
    expect(runtime.peek()).toBeUndefined();
    const second = runtime.load();
    stale.reject(new Error("late failure"));
    await expect(first).rejects.toThrow("late failure");
    expect(runtime.peek()).toBe(second);
    await expect(second).resolves.toBe("fresh");
  });
});
