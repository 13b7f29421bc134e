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

  it("replaces a worker whose Graphviz threw, so the next render gets a fresh instance", async () => {
    const workers = pool();
    const trapped = workers.render("digraph { \"\\n\\nx\" }", OPTIONS);
    await settle();
    FakeWorker.made[0]!.say({ thrown: "Out of bounds call_indirect" });
    await expect(trapped).rejects.toThrow("Out of bounds call_indirect");
    expect(FakeWorker.made[0]!.terminated).toBe(true);

    const again = workers.render("digraph { x }", OPTIONS);
    await settle();
    const fresh = FakeWorker.made.find((worker) => worker.asked.includes("digraph { x }"));
    expect(fresh?.id).not.toBe(0);
    fresh!.answer("<svg>x</svg>");
    await expect(again).resolves.toMatchObject({ output: "<svg>x</svg>" });
  });

  it("refuses a request given up before it starts without asking any worker", async () => {
    const workers = pool();
    await expect(workers.render("digraph { a }", OPTIONS, AbortSignal.abort())).rejects.toBeInstanceOf(DiagramAbortError);
    expect(FakeWorker.made[0]!.asked).toEqual([]);
  });
});
