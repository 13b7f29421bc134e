import { describe, expect, it } from "vitest";
import type { RenderResult } from "../contract";
import { RenderCache } from "./cache";

function result(svg: string, extra: Partial<RenderResult["metrics"]> = {}): RenderResult {
  return {
    language: "graphviz",
    format: "svg",
    svg,
    diagnostics: [{ severity: "warning", code: "GRAPHVIZ_WARNING", message: "w", engine: "graphviz" }],
    metrics: { durationMs: 12.5, initializedInMs: 40, queueTimeMs: 3, cached: false, ...extra },
  };
}

function sizeOf(key: string, value: RenderResult): number {
  return new TextEncoder().encode(JSON.stringify({ key, value })).length;
}

describe("RenderCache lookups", () => {
  it("returns a copy marked as cached with no render or queue time", () => {
    const cache = new RenderCache(4, 10_000);
    cache.set("k", result("<svg/>"));
    const first = cache.get("k")!;
    expect(first).toEqual({
      ...result("<svg/>"),
      metrics: { durationMs: 0, initializedInMs: 40, queueTimeMs: 0, cached: true },
    });

    first.diagnostics.push(first.diagnostics[0]!);
    first.metrics.durationMs = 99;
    expect(cache.get("k")?.diagnostics).toHaveLength(1);
    expect(cache.get("k")?.metrics.durationMs).toBe(0);
    expect(cache.get("missing")).toBeUndefined();
  });

  it("is not changed by later changes to the stored result", () => {
    const cache = new RenderCache(4, 10_000);
    const stored = result("<svg/>");
    cache.set("k", stored);
    stored.diagnostics.length = 0;
    stored.svg = "<changed/>";
    expect(cache.get("k")).toMatchObject({ svg: "<svg/>", diagnostics: [expect.anything()] });
  });
});

describe("RenderCache eviction", () => {
  it("evicts the least recently used entry beyond its capacity", () => {
    const cache = new RenderCache(2, 10_000);
    cache.set("a", result("a"));
    cache.set("b", result("b"));
    cache.get("a");
    cache.set("c", result("c"));
    expect([cache.has("a"), cache.has("b"), cache.has("c")]).toEqual([true, false, true]);
  });

  it("evicts the oldest entries until the bytes fit, counting UTF-8 bytes of key and value", () => {
    const value = result("ü".repeat(50));
    const size = sizeOf("a", value);
    const cache = new RenderCache(10, size * 2);
    cache.set("a", value);
    cache.set("b", value);
    expect(cache.totalBytes).toBe(size * 2);
    cache.set("c", value);
    expect([cache.has("a"), cache.has("b"), cache.has("c")]).toEqual([false, true, true]);
    expect(cache.totalBytes).toBe(size * 2);
  });

  it("does not store a result larger than the whole cache, drops what its key held and keeps the rest", () => {
    const small = result("<svg/>");
    const cache = new RenderCache(10, sizeOf("k", small) * 2 + 10);
    cache.set("other", small);
    cache.set("k", small);
    cache.set("k", result("x".repeat(1000)));
    expect([cache.has("k"), cache.has("other")]).toEqual([false, true]);
    expect(cache.totalBytes).toBe(sizeOf("other", small));
  });

  it("replaces an entry under the same key without counting it twice", () => {
    const cache = new RenderCache(10, 10_000);
    cache.set("k", result("one"));
    cache.set("k", result("two"));
    expect(cache.size).toBe(1);
    expect(cache.totalBytes).toBe(sizeOf("k", result("two")));
    expect(cache.get("k")?.svg).toBe("two");
  });

  it("subtracts a deleted entry and empties on clear", () => {
    const cache = new RenderCache(10, 10_000);
    cache.set("a", result("a"));
    cache.set("b", result("b"));
    expect(cache.delete("a")).toBe(true);
    expect(cache.delete("a")).toBe(false);
    expect(cache.totalBytes).toBe(sizeOf("b", result("b")));
    cache.clear();
    expect([cache.size, cache.totalBytes]).toEqual([0, 0]);
  });
});
