import { describe, expect, it } from "vitest";
import { DiagramAbortError } from "../contract";
import { settle } from "../contract/testing/deferred";
import { GraphvizWorkerPool, type WorkerLike } from "./graphvizWorkers";

/** A worker that loads at once and answers only when the test says so. */
class FakeWorker implements WorkerLike {
  static made: FakeWorker[] = [];
  onmessage: ((event: MessageEvent) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  readonly asked: string[] = [];
  terminated = false;
  readonly id = FakeWorker.made.length;

  constructor() {
    FakeWorker.made.push(this);
    queueMicrotask(() => this.say({ ready: true }));
  }
  postMessage(message: unknown): void {
    this.asked.push((message as { source: string }).source);
  }
  terminate(): void {
    this.terminated = true;
  }
  say(data: unknown): void {
    this.onmessage?.({ data } as MessageEvent);
  }
  answer(output: string): void {
    this.say({ result: { status: "success", output, errors: [] } });
  }
}

function pool() {
  FakeWorker.made = [];
  return new GraphvizWorkerPool(() => new FakeWorker());
}

const OPTIONS = { format: "svg", engine: "dot" } as const;

describe("GraphvizWorkerPool", () => {
  it("ends the worker of a render given up while it runs; the loaded spare takes the next render at once", async () => {
    const workers = pool();
    await workers.start();
    const first = workers.render("digraph { a }", OPTIONS);
    await settle();
    FakeWorker.made[0]!.answer("<svg>a</svg>");
    await expect(first).resolves.toMatchObject({ output: "<svg>a</svg>" });
    expect(FakeWorker.made).toHaveLength(2);

    const typing = new AbortController();
    const slow = workers.render("digraph { slow }", OPTIONS, typing.signal);
    await settle();
    typing.abort();
    await expect(slow).rejects.toBeInstanceOf(DiagramAbortError);
    expect(FakeWorker.made[0]!.terminated).toBe(true);

    const next = workers.render("digraph { b }", OPTIONS);
    await settle();
    expect(FakeWorker.made[1]!.asked).toEqual(["digraph { b }"]);
    FakeWorker.made[1]!.answer("<svg>b</svg>");
    await expect(next).resolves.toMatchObject({ output: "<svg>b</svg>" });
    expect(FakeWorker.made.filter((worker) => !worker.terminated)).toHaveLength(2);
  });

  it("draws a graph whose Graphviz trapped again on a fresh instance, without showing the trap", async () => {
    const workers = pool();
    const source = 'digraph { "\\n\\nx" }';
    const trapped = workers.render(source, OPTIONS);
    await settle();
    FakeWorker.made[0]!.say({ thrown: "Out of bounds call_indirect" });
    await settle();
    expect(FakeWorker.made[0]!.terminated).toBe(true);
    const fresh = FakeWorker.made.find((worker) => worker.id !== 0 && worker.asked.includes(source));
    expect(fresh).toBeDefined();
    fresh!.answer("<svg>x</svg>");
    await expect(trapped).resolves.toMatchObject({ output: "<svg>x</svg>" });
  });

  it.each([
    ["traps twice", (worker: FakeWorker) => worker.say({ thrown: "Out of bounds call_indirect" }), "Out of bounds call_indirect"],
    ["dies twice", (worker: FakeWorker) => worker.onerror?.({ message: "worker died" } as ErrorEvent), "worker died"],
  ])("shows the second failure when Graphviz %s, and the next render still gets a fresh instance", async (_what, fail, shown) => {
    const workers = pool();
    await workers.start();
    const source = 'digraph { "\\n\\nx" }';
    const rendering = workers.render(source, OPTIONS);
    await settle();
    fail(FakeWorker.made.find((worker) => worker.asked.includes(source))!);
    await settle();
    const second = FakeWorker.made.filter((worker) => worker.asked.includes(source));
    expect(second).toHaveLength(2);
    fail(second[1]!);
    await expect(rendering).rejects.toThrow(shown);
    expect(second.every((worker) => worker.terminated)).toBe(true);

    const again = workers.render("digraph { x }", OPTIONS);
    await settle();
    const fresh = FakeWorker.made.find((worker) => worker.asked.includes("digraph { x }"));
    expect(second).not.toContain(fresh);
    fresh!.answer("<svg>x</svg>");
    await expect(again).resolves.toMatchObject({ output: "<svg>x</svg>" });
  });

  it("refuses a request given up before it starts without asking any worker", async () => {
    const workers = pool();
    await expect(workers.render("digraph { a }", OPTIONS, AbortSignal.abort())).rejects.toBeInstanceOf(DiagramAbortError);
    expect(FakeWorker.made[0]!.asked).toEqual([]);
  });
});
