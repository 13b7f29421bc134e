import type { RenderResult } from "../contract";
import { utf8ByteLength } from "./utf8";

function copyResult(result: RenderResult): RenderResult {
  return { ...result, diagnostics: [...result.diagnostics], metrics: { ...result.metrics } };
}

/** Finished results by cache key, least recently used first out, bounded by count and bytes. */
export class RenderCache {
  readonly capacity: number;
  readonly maxBytes: number;
  /** In recency order, oldest first. */
  private readonly entries = new Map<string, RenderResult>();
  private readonly sizes = new Map<string, number>();
  private bytes = 0;

  constructor(capacity: number, maxBytes: number) {
    this.capacity = capacity;
    this.maxBytes = maxBytes;
  }

  get size(): number {
    return this.entries.size;
  }

  get totalBytes(): number {
    return this.bytes;
  }

  has(key: string): boolean {
    return this.entries.has(key);
  }

  /** A copy marked as cached, with no render or queue time; the entry becomes the newest. */
  get(key: string): RenderResult | undefined {
    const stored = this.entries.get(key);
    if (!stored) return undefined;
    this.entries.delete(key);
    this.entries.set(key, stored);
    return {
      ...stored,
      diagnostics: [...stored.diagnostics],
      metrics: { ...stored.metrics, durationMs: 0, queueTimeMs: 0, cached: true },
    };
  }

  /** Stores a result as the newest entry; one larger than the whole cache is not stored. */
  set(key: string, result: RenderResult): void {
    this.delete(key);
    const size = utf8ByteLength(JSON.stringify({ key, value: result }));
    if (size > this.maxBytes) return;
    this.entries.set(key, copyResult(result));
    this.sizes.set(key, size);
    this.bytes += size;
    while (this.entries.size > this.capacity || this.bytes > this.maxBytes) {
      const oldest = this.entries.keys().next();
      if (oldest.done) break;
      this.delete(oldest.value);
    }
  }

  delete(key: string): boolean {
    if (!this.entries.delete(key)) return false;
    this.bytes -= this.sizes.get(key) ?? 0;
    this.sizes.delete(key);
    return true;
  }

  clear(): void {
    this.entries.clear();
    this.sizes.clear();
    this.bytes = 0;
  }
}
