import { describe, expect, it, vi } from "vitest";
import { resolveTheme, withResolvedTheme } from "./theme";

function stubSystemScheme(dark: boolean) {
  const matchMedia = vi.fn((query: string) => ({ matches: dark && query === "(prefers-color-scheme: dark)" }));
  vi.stubGlobal("matchMedia", matchMedia);
  return matchMedia;
}

describe("resolveTheme", () => {
  it.each([
    [undefined, true, "dark"],
    [undefined, false, "light"],
    ["system", true, "dark"],
    ["system", false, "light"],
    ["light", true, "light"],
    ["dark", false, "dark"],
  ] as const)("%s with a dark system %s is %s", (theme, dark, resolved) => {
    stubSystemScheme(dark);
    expect(resolveTheme(theme)).toBe(resolved);
  });

  it("asks the system again on every call", () => {
    const matchMedia = stubSystemScheme(false);
    expect(resolveTheme("system")).toBe("light");
    matchMedia.mockReturnValue({ matches: true });
    expect(resolveTheme("system")).toBe("dark");
  });

  it.each([
    ["matchMedia is missing", undefined],
    [
      "matchMedia throws",
      () => {
        throw new Error("no media queries here");
      },
    ],
  ])("is light when %s", (_label, matchMedia) => {
    vi.stubGlobal("matchMedia", matchMedia);
    expect(resolveTheme("system")).toBe("light");
  });
});

describe("withResolvedTheme", () => {
  it("returns a copy and leaves the caller's options alone", () => {
    stubSystemScheme(true);
    const options = { theme: "system" as const, layout: "elk" };
    expect(withResolvedTheme(options)).toEqual({ theme: "dark", layout: "elk" });
    expect(options.theme).toBe("system");
  });
});
