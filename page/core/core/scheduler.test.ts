import { afterEach, describe, expect, it, vi } from "vitest";
import { DiagramAbortError, DiagramLimitError, withRenderTimeout } from "../contract";
import { deferred, settle, track, type Deferred } from "../contract/testing/deferred";
import { RenderScheduler } from "./scheduler";

/** Operations that finish when the test says so, recording when each was started. */
function heldOperations() {
  const started: string[] = [];
  const held = new Map<string, Deferred<string>>();
  const operation = (name: string) => () => {
    started.push(name);
    const finish = deferred<string>();
    held.set(name, finish);
    return finish.promise;
  };
  const finish = (name: string, value = name) => held.get(name)!.resolve(value);
  const fail = (name: string, reason: unknown) => held.get(name)!.reject(reason);
  return { started, operation, finish, fail };
}

afterEach(() => {
  vi.useRealTimers();
});

describe("RenderScheduler order", () => {
  it("runs one language's operations one at a time in arrival order", async () => {
    const scheduler = new RenderScheduler(16);
    const ops = heldOperations();
    const answers = ["a", "b", "c"].map((name) => track(scheduler.schedule("mermaid", ops.operation(name))));
    await settle();
    expect(ops.started).toEqual(["a"]);

    ops.finish("a");
    await settle();
    expect(ops.started).toEqual(["a", "b"]);
    ops.fail("b", new Error("b failed"));
    await settle();
    ops.finish("c");
    await settle();

    expect(answers.map((answer) => answer.state)).toEqual(["resolved", "rejected", "resolved"]);
    expect(answers[1]!.reason).toEqual(new Error("b failed"));
    expect(answers[2]!.value).toMatchObject({ value: "c" });
  });

  it("lets languages drain independently", async () => {
    const scheduler = new RenderScheduler(16);
    const ops = heldOperations();
    void scheduler.schedule("plantuml", ops.operation("slow"));
    const quick = scheduler.schedule("mermaid", ops.operation("quick"));
    await settle();
    ops.finish("quick");
    await expect(quick).resolves.toMatchObject({ value: "quick" });
    expect(ops.started).toEqual(["slow", "quick"]);
  });

  it("answers with the time spent waiting before the operation was called", async () => {
    let time = 100;
    const scheduler = new RenderScheduler(16, () => time);
    const ops = heldOperations();
    const first = scheduler.schedule("d2", ops.operation("first"));
    const second = scheduler.schedule("d2", ops.operation("second"));
    await settle();
    time = 175;
    ops.finish("first");
    await settle();
    ops.finish("second");
    await expect(first).resolves.toEqual({ value: "first", queueTimeMs: 0 });
    await expect(second).resolves.toEqual({ value: "second", queueTimeMs: 75 });
  });

  it("answers an operation that throws at once with its failure and goes on", async () => {
    const scheduler = new RenderScheduler(16);
    const broken = scheduler.schedule("mermaid", () => {
      throw new Error("thrown synchronously");
    });
    const next = scheduler.schedule("mermaid", () => Promise.resolve("next"));
    await expect(broken).rejects.toThrow("thrown synchronously");
    await expect(next).resolves.toMatchObject({ value: "next" });
  });

  it("starts a new drain for work that arrives after the queue ran empty", async () => {
    const scheduler = new RenderScheduler(16);
    await scheduler.schedule("graphviz", () => Promise.resolve(1));
    await expect(scheduler.schedule("graphviz", () => Promise.resolve(2))).resolves.toMatchObject({ value: 2 });
  });
});

describe("RenderScheduler limits and aborts", () => {
  it("refuses a request beyond the waiting limit, not counting the running one", async () => {
    const scheduler = new RenderScheduler(2);
    const ops = heldOperations();
    void scheduler.schedule("mermaid", ops.operation("running"));
    await settle();
    void scheduler.schedule("mermaid", ops.operation("w1"));
    void scheduler.schedule("mermaid", ops.operation("w2"));

    const refused = scheduler.schedule("mermaid", ops.operation("w3"));
    await expect(refused).rejects.toBeInstanceOf(DiagramLimitError);
    await expect(refused).rejects.toMatchObject({
      message: "Render queue limit of 2 reached.",
      diagnostics: [{ code: "QUEUE_FULL", severity: "error", engine: "mermaid" }],
    });
    const other = scheduler.schedule("d2", () => Promise.resolve("d2"));
    await expect(other).resolves.toMatchObject({ value: "d2" });
  });

  it("refuses a request whose signal is already aborted", async () => {
    const scheduler = new RenderScheduler(16);
    const operation = vi.fn(() => Promise.resolve(1));
    await expect(scheduler.schedule("mermaid", operation, AbortSignal.abort())).rejects.toBeInstanceOf(
      DiagramAbortError,
    );
    expect(operation).not.toHaveBeenCalled();
  });

  it("drops a waiting entry the moment it is aborted: it never starts and frees its place", async () => {
    const scheduler = new RenderScheduler(1);
    const ops = heldOperations();
    const controller = new AbortController();
    void scheduler.schedule("mermaid", ops.operation("running"));
    await settle();
    const abandoned = track(scheduler.schedule("mermaid", ops.operation("abandoned"), controller.signal));
    controller.abort();
    await settle();
    expect(abandoned.state).toBe("rejected");
    expect(abandoned.reason).toBeInstanceOf(DiagramAbortError);
    const next = scheduler.schedule("mermaid", ops.operation("next"));
    ops.finish("running");
    await settle();
    ops.finish("next");
    await expect(next).resolves.toMatchObject({ value: "next" });
    expect(ops.started).toEqual(["running", "next"]);
  });
});

describe("RenderScheduler and the underlying completion", () => {
  it("holds the language until an operation that lost its time-out has really finished", async () => {
    vi.useFakeTimers();
    const scheduler = new RenderScheduler(16);
    const runtime = deferred<string>();
    const timedOut = track(scheduler.schedule("plantuml", () => withRenderTimeout(runtime.promise, "plantuml", 100)));
    const nextOperation = vi.fn(() => Promise.resolve("next"));
    const next = scheduler.schedule("plantuml", nextOperation);

    await vi.advanceTimersByTimeAsync(100);
    expect(timedOut.state).toBe("rejected");
    expect(nextOperation).not.toHaveBeenCalled();

    runtime.resolve("late");
    await vi.advanceTimersByTimeAsync(0);
    expect(nextOperation).toHaveBeenCalledTimes(1);
    await expect(next).resolves.toMatchObject({ value: "next" });
  });
});

describe("RenderScheduler clear and dispose", () => {
  it("clear rejects every waiting entry with the reason; the running one finishes", async () => {
    const scheduler = new RenderScheduler(16);
    const ops = heldOperations();
    const running = scheduler.schedule("mermaid", ops.operation("running"));
    void scheduler.schedule("d2", ops.operation("d2 running"));
    const waiting = [scheduler.schedule("mermaid", ops.operation("m")), scheduler.schedule("d2", ops.operation("d"))];
    await settle();
    const reason = new Error("stop");
    scheduler.clear(reason);
    for (const entry of waiting) await expect(entry).rejects.toBe(reason);
    ops.finish("running");
    await expect(running).resolves.toMatchObject({ value: "running" });
    expect(ops.started).toEqual(["running", "d2 running"]);
  });

  it("dispose waits for the running operations to end", async () => {
    const scheduler = new RenderScheduler(16);
    const ops = heldOperations();
    void scheduler.schedule("graphviz", ops.operation("running"));
    await settle();
    const disposed = track(scheduler.dispose(new Error("stop")));
    await settle();
    expect(disposed.state).toBe("pending");
    ops.finish("running");
    await settle();
    expect(disposed.state).toBe("resolved");
  });
});
