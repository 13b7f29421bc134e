import { describe, expect, it, vi } from "vitest";
import { newIdempotencyKey, uuidFromRandomBytes } from "./idempotencyKey";

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe("idempotency keys", () => {
  it.each([
    ["the web view's randomUUID", newIdempotencyKey],
    ["random bytes", uuidFromRandomBytes],
  ])("made from %s are distinct version 4 UUIDs", (_, make) => {
    const keys = Array.from({ length: 50 }, make);
    for (const key of keys) expect(key).toMatch(UUID_V4);
    expect(new Set(keys).size).toBe(keys.length);
  });

  it("come from random bytes where randomUUID is missing", () => {
    vi.stubGlobal("crypto", { getRandomValues: (bytes: Uint8Array) => bytes.fill(0xff) });
    expect(newIdempotencyKey()).toBe("ffffffff-ffff-4fff-bfff-ffffffffffff");
  });
});
