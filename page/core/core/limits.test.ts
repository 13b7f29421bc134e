import { describe, expect, it } from "vitest";
import { DiagramLimitError } from "../contract";
import { checkSourceLimits, countLines, DEFAULT_RENDER_LIMITS, resolveLimits, type RenderLimits } from "./limits";
import { utf8ByteLength } from "./utf8";

function limitFailure(source: string, limits: RenderLimits = DEFAULT_RENDER_LIMITS) {
  try {
    checkSourceLimits(source, "mermaid", limits);
    return undefined;
  } catch (failure) {
    expect(failure).toBeInstanceOf(DiagramLimitError);
    const { code, message } = (failure as DiagramLimitError).diagnostics[0]!;
    expect((failure as Error).message).toBe(message);
    return { code, message };
  }
}

describe("resolveLimits", () => {
  it("lays the given values over the defaults", () => {
    expect(resolveLimits()).toEqual({
      maxSourceBytes: 524288,
      maxSourceLines: 20000,
      maxQueueDepth: 16,
      cacheEntries: 32,
      cacheBytes: 4194304,
      initializeTimeoutMs: 60000,
    });
    expect(resolveLimits({ maxQueueDepth: 2, cacheEntries: undefined })).toEqual({
      ...DEFAULT_RENDER_LIMITS,
      maxQueueDepth: 2,
    });
  });

  it.each<[Partial<Record<keyof RenderLimits, unknown>>, string]>([
    [{ cacheEntries: 0 }, "cacheEntries must be a positive integer."],
    [{ maxSourceBytes: -1 }, "maxSourceBytes must be a positive integer."],
    [{ maxSourceLines: 1.5 }, "maxSourceLines must be a positive integer."],
    [{ maxQueueDepth: Number.NaN }, "maxQueueDepth must be a positive integer."],
    [{ cacheBytes: 2 ** 53 }, "cacheBytes must be a positive integer."],
    [{ initializeTimeoutMs: "100" }, "initializeTimeoutMs must be a positive integer."],
    [{ initializeTimeoutMs: 60001 }, "initializeTimeoutMs must not exceed 60000."],
  ])("refuses %j", (partial, message) => {
    expect(() => resolveLimits(partial as Partial<RenderLimits>)).toThrow(new RangeError(message));
  });

  it("accepts the smallest and largest allowed values", () => {
    expect(resolveLimits({ cacheEntries: 1, initializeTimeoutMs: 60000 })).toMatchObject({
      cacheEntries: 1,
      initializeTimeoutMs: 60000,
    });
  });
});

describe("checkSourceLimits: bytes", () => {
  it.each([
    ["ASCII at the limit", "a".repeat(524288), undefined],
    ["ASCII one byte over", "a".repeat(524289), "Source is 524289 bytes; limit is 524288."],
    ["two-byte characters at the limit", "é".repeat(262144), undefined],
    ["two-byte characters one byte over", "é".repeat(262144) + "a", "Source is 524289 bytes; limit is 524288."],
    ["four-byte characters over", "😀".repeat(131073), "Source is 524292 bytes; limit is 524288."],
  ])("%s", (_label, source, message) => {
    expect(limitFailure(source)).toEqual(message === undefined ? undefined : { code: "SOURCE_TOO_LARGE", message });
  });

  it("checks the size before the lines", () => {
    expect(limitFailure("\n".repeat(30), { ...DEFAULT_RENDER_LIMITS, maxSourceBytes: 10, maxSourceLines: 5 })?.code).toBe(
      "SOURCE_TOO_LARGE",
    );
  });
});

describe("checkSourceLimits: lines", () => {
  const lines = (count: number) => Array.from({ length: count }, () => "a");

  it.each([
    ["20000 lines", lines(20000).join("\n"), undefined],
    ["20000 lines with CR LF", lines(20000).join("\r\n"), undefined],
    ["20000 lines each ending in a break", lines(20000).join("\n") + "\n", "Source has 20001 lines; limit is 20000."],
    ["20001 lines", lines(20001).join("\r\n"), "Source has 20001 lines; limit is 20000."],
  ])("%s", (_label, source, message) => {
    expect(limitFailure(source)).toEqual(message === undefined ? undefined : { code: "TOO_MANY_LINES", message });
  });

  it.each([
    ["", 1],
    ["one line", 1],
    ["a\n", 2],
    ["a\r\nb", 2],
    ["a\rb", 1],
    ["\n\n", 3],
  ])("%j has %i lines", (source, count) => {
    expect(countLines(source)).toBe(count);
  });
});

describe("utf8ByteLength", () => {
  it.each(["", "plain", "é ü ß", "→ ⇒ ∀", "😀 a 𝔸", "lone \ud800 high", "lone \udc00 low", "\ud83d"])(
    "agrees with TextEncoder for %j",
    (text) => {
      expect(utf8ByteLength(text)).toBe(new TextEncoder().encode(text).length);
    },
  );
});
