import { afterEach, describe, expect, it, vi } from "vitest";
import { DiagramAbortError, DiagramTimeoutError } from "./errors";
import { joinWithSignal, underlyingCompletion, UNDERLYING_COMPLETION, withRenderTimeout } from "./timeout";
import { deferred, settle, track } from "./testing/deferred";

/** A clock the test moves by hand; the race's timer never sees it move. */
function manualClock(start = 1000) {
  let time = start;
  return { now: () => time, advance: (ms: number) => void (time += ms) };
}

function busyWait(ms: number): void {
  const until = performance.now() + ms;
  while (performance.now() < until) {
    // The thread is blocked, as by a renderer that runs synchronously.
  }
}

afterEach(() => {
  vi.useRealTimers();
});

describe("withRenderTimeout: outcome within the deadline", () => {
  it("yields the operation's result", async () => {
    await expect(withRenderTimeout(Promise.resolve("<svg/>"), "mermaid", 1000)).resolves.toBe("<svg/>");
  });

  it("passes the operation's own failure on", async () => {
    const failure = new Error("parse error on line 2");
    await expect(withRenderTimeout(Promise.reject(failure), "mermaid", 1000)).rejects.toBe(failure);
  });

  it.each([1, 60000])("accepts a time-out of %i ms", async (ms) => {
    await expect(withRenderTimeout(Promise.resolve(1), "d2", ms)).resolves.toBe(1);
  });
});

describe("withRenderTimeout: the deadline", () => {
  it("fails when the timer fires, while the operation keeps running", async () => {
    vi.useFakeTimers();
    const operation = deferred<string>();
    const race = track(withRenderTimeout(operation.promise, "graphviz", 1000));

    await vi.advanceTimersByTimeAsync(999);
    expect(race.state).toBe("pending");
    await vi.advanceTimersByTimeAsync(1);
    expect(race.state).toBe("rejected");
    expect(race.reason).toBeInstanceOf(DiagramTimeoutError);
    expect((race.reason as Error).message).toBe("Rendering timed out after 1000 ms.");
  });

  it.each([
    [999, "result"],
    [1000, "result"],
    [1001, "timeout"],
  ])("an operation that succeeds after %i ms on the clock gives its %s", async (elapsed, expected) => {
    const clock = manualClock();
    const operation = deferred<string>();
    const race = withRenderTimeout(operation.promise, "d2", 1000, undefined, clock.now);
    clock.advance(elapsed);
    operation.resolve("<svg/>");
    if (expected === "result") await expect(race).resolves.toBe("<svg/>");
    else await expect(race).rejects.toBeInstanceOf(DiagramTimeoutError);
  });

  it("replaces a late failure by the time-out", async () => {
    const clock = manualClock();
    const operation = deferred<string>();
    const race = withRenderTimeout(operation.promise, "plantuml", 50, undefined, clock.now);
    clock.advance(51);
    operation.reject(new Error("late syntax error"));
    await expect(race).rejects.toThrow("Rendering timed out after 50 ms.");
  });

  it("fails even when the renderer blocked the thread and the timer never got to run", async () => {
    const operation = deferred<string>();
    const race = withRenderTimeout(operation.promise, "mermaid", 10);
    busyWait(30);
    operation.resolve("<svg/>");
    await expect(race).rejects.toBeInstanceOf(DiagramTimeoutError);
  });

  it("cancels its timer once decided", async () => {
    vi.useFakeTimers();
    const operation = deferred<string>();
    const race = withRenderTimeout(operation.promise, "mermaid", 1000);
    expect(vi.getTimerCount()).toBe(1);
    operation.resolve("done");
    await race;
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe("withRenderTimeout: the signal", () => {
  it("fails at once when already aborted, before looking at the time-out", async () => {
    vi.useFakeTimers();
    const controller = new AbortController();
    controller.abort();
    const race = withRenderTimeout(new Promise<never>(() => {}), "d2", 0, controller.signal);
    await expect(race).rejects.toBeInstanceOf(DiagramAbortError);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("fails when aborted while waiting, and ignores the operation's later result", async () => {
    const controller = new AbortController();
    const operation = deferred<string>();
    const race = track(withRenderTimeout(operation.promise, "d2", 1000, controller.signal));
    controller.abort();
    await settle();
    operation.resolve("<svg/>");
    await settle();
    expect(race.state).toBe("rejected");
    expect(race.reason).toBeInstanceOf(DiagramAbortError);
    expect((race.reason as Error).message).toBe("Rendering was aborted.");
  });

  it("removes its abort listener once decided", async () => {
    const controller = new AbortController();
    const removed = vi.spyOn(controller.signal, "removeEventListener");
    await withRenderTimeout(Promise.resolve(1), "mermaid", 1000, controller.signal);
    expect(removed).toHaveBeenCalledWith("abort", expect.any(Function));
  });
});

describe("withRenderTimeout: time-out values", () => {
  it.each([0, 60001, 2.5, -1, Number.NaN, Number.POSITIVE_INFINITY, 2 ** 53])(
    "refuses %s ms with a range error, not a diagram error",
    async (ms) => {
      const race = withRenderTimeout(Promise.resolve("x"), "graphviz", ms);
      await expect(race).rejects.toThrow(new RangeError("timeoutMs must be a positive integer no greater than 60000."));
      await expect(race).rejects.toBeInstanceOf(RangeError);
    },
  );
});

describe("withRenderTimeout: underlying completion", () => {
  it("settles only when the operation does, even after the race was lost", async () => {
    vi.useFakeTimers();
    const operation = deferred<string>();
    const race = withRenderTimeout(operation.promise, "plantuml", 100);
    const completion = track(underlyingCompletion(race)!);
    race.catch(() => undefined);

    await vi.advanceTimersByTimeAsync(100);
    expect(completion.state).toBe("pending");
    operation.resolve("<svg/>");
    await vi.advanceTimersByTimeAsync(0);
    expect(completion.state).toBe("resolved");
  });

  it.each([
    ["a failed operation", () => Promise.reject(new Error("boom")), 1000],
    ["a refused time-out", () => Promise.reject(new Error("boom")), 0],
  ])("never fails, also for %s", async (_label, operation, ms) => {
    const race = withRenderTimeout(operation(), "d2", ms);
    race.catch(() => undefined);
    await expect(underlyingCompletion(race)).resolves.toBeUndefined();
  });

  it("is held under the shared symbol key and absent from other tasks", () => {
    const race = withRenderTimeout(Promise.resolve(1), "mermaid", 10);
    expect(UNDERLYING_COMPLETION).toBe(Symbol.for("diagram-core-underlying-completion"));
    expect(race[UNDERLYING_COMPLETION]).toBe(underlyingCompletion(race));
    expect(underlyingCompletion(Promise.resolve(1))).toBeUndefined();
    expect(underlyingCompletion(undefined)).toBeUndefined();
  });
});

describe("joinWithSignal", () => {
  it("is the shared task itself when there is no signal", () => {
    const task = Promise.resolve(1);
    expect(joinWithSignal(task, "mermaid")).toBe(task);
  });

  it("fails at once with an already aborted signal", async () => {
    const controller = new AbortController();
    controller.abort();
    await expect(joinWithSignal(Promise.resolve(1), "mermaid", controller.signal)).rejects.toBeInstanceOf(
      DiagramAbortError,
    );
  });

  it.each([
    ["result", (task: ReturnType<typeof deferred<string>>) => task.resolve("<svg/>"), "resolved"],
    ["failure", (task: ReturnType<typeof deferred<string>>) => task.reject(new Error("bad")), "rejected"],
  ])("follows the shared task's %s and then drops its listener", async (_label, finish, state) => {
    const controller = new AbortController();
    const removed = vi.spyOn(controller.signal, "removeEventListener");
    const shared = deferred<string>();
    const joined = track(joinWithSignal(shared.promise, "graphviz", controller.signal));
    finish(shared);
    await settle();
    expect(joined.state).toBe(state);
    expect(removed).toHaveBeenCalledWith("abort", expect.any(Function));
  });

  it("releases only the aborting caller; the shared task goes on for the others", async () => {
    const controller = new AbortController();
    const shared = deferred<string>();
    const leaving = track(joinWithSignal(shared.promise, "d2", controller.signal));
    const staying = track(joinWithSignal(shared.promise, "d2", new AbortController().signal));

    controller.abort();
    await settle();
    expect(leaving.state).toBe("rejected");
    expect(leaving.reason).toBeInstanceOf(DiagramAbortError);
    expect(staying.state).toBe("pending");

    shared.resolve("<svg/>");
    await settle();
    expect(staying).toMatchObject({ state: "resolved", value: "<svg/>" });
  });
});
