import { describe, expect, it, vi } from "vitest";
import { PREFERS_DARK_QUERY, subscribeSystemColorScheme, systemPrefersDark } from "./systemColorScheme";

function fakeSystem(dark: boolean) {
  const listeners = new Set<() => void>();
  const queries: string[] = [];
  const list = {
    get matches() {
      return dark;
    },
    addEventListener: (_type: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_type: string, listener: () => void) => listeners.delete(listener),
  };
  return {
    queries,
    listeners,
    matchMedia: (query: string) => {
      queries.push(query);
      return list as unknown as MediaQueryList;
    },
    switchTo(next: boolean) {
      dark = next;
      for (const listener of [...listeners]) listener();
    },
  };
}

describe("system colour scheme", () => {
  it("reads the dark-scheme media query", () => {
    const system = fakeSystem(true);
    expect(systemPrefersDark(system.matchMedia)).toBe(true);
    system.switchTo(false);
    expect(systemPrefersDark(system.matchMedia)).toBe(false);
    expect(new Set(system.queries)).toEqual(new Set([PREFERS_DARK_QUERY]));
  });

  it("reports each change until unsubscribed", () => {
    const system = fakeSystem(false);
    const onChange = vi.fn();
    const unsubscribe = subscribeSystemColorScheme(onChange, system.matchMedia);
    system.switchTo(true);
    system.switchTo(false);
    expect(onChange).toHaveBeenCalledTimes(2);
    unsubscribe();
    expect(system.listeners.size).toBe(0);
    system.switchTo(true);
    expect(onChange).toHaveBeenCalledTimes(2);
  });

  it("counts as light and never reports where the page cannot ask", () => {
    expect(systemPrefersDark(undefined)).toBe(false);
    expect(() => subscribeSystemColorScheme(() => {}, undefined)()).not.toThrow();
  });
});
