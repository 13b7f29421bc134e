// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";

const REFUSAL = new TypeError(
  "SVG sanitization requires a supported DOMPurify DOM environment; refusing to return unsanitized SVG.",
);
const SVG = '<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>';

function mockPurifier(purifier: object) {
  vi.doMock("dompurify", () => ({ default: () => purifier }));
}

async function freshSanitizeSvg() {
  vi.resetModules();
  return (await import("./sanitizeSvg")).sanitizeSvg;
}

afterEach(() => {
  vi.doUnmock("dompurify");
});

describe("sanitizeSvg without a usable sanitiser", () => {
  it.each([
    ["there is no window", () => vi.stubGlobal("window", undefined)],
    ["there is no XML parser", () => vi.stubGlobal("DOMParser", undefined)],
    ["there is no XML serialiser", () => vi.stubGlobal("XMLSerializer", undefined)],
    ["DOMPurify reports the environment as unsupported", () => mockPurifier({ isSupported: false, addHook: () => {} })],
    ["DOMPurify offers no hooks", () => mockPurifier({ isSupported: true, sanitize: (node: Node) => node })],
  ])("refuses when %s", async (_case, breakEnvironment) => {
    breakEnvironment();
    const sanitizeSvg = await freshSanitizeSvg();
    expect(() => sanitizeSvg(SVG)).toThrow(REFUSAL);
  });

  it("creates the sanitiser once it becomes available", async () => {
    vi.stubGlobal("DOMParser", undefined);
    const sanitizeSvg = await freshSanitizeSvg();
    expect(() => sanitizeSvg(SVG)).toThrow(REFUSAL);
    vi.unstubAllGlobals();
    expect(sanitizeSvg(SVG)).toBe('<svg xmlns="http://www.w3.org/2000/svg"/>');
  });
});
