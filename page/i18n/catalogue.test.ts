import { describe, expect, it } from "vitest";
import { CATALOGUES } from "./catalogues";

const english = CATALOGUES["en"] ?? {};
const keys = Object.keys(english);

describe("English catalogue", () => {
  it("holds 316 dotted keys, each with a non-empty text", () => {
    expect(keys).toHaveLength(316);
    for (const key of keys) {
      expect(key).toMatch(/^[A-Za-z0-9]+(\.[A-Za-z0-9_]+)+$/);
      expect(english[key], key).not.toBe("");
    }
  });

  it("pairs every plural form with its other form", () => {
    const pluralBases = keys.filter((key) => /_(one|other)$/.test(key)).map((key) => key.replace(/_(one|other)$/, ""));
    for (const base of new Set(pluralBases)) {
      expect(keys, base).toEqual(expect.arrayContaining([`${base}_one`, `${base}_other`]));
    }
  });
});

describe("translation catalogues", () => {
  it.each(Object.entries(CATALOGUES))("%s holds exactly the English keys", (_code, catalogue) => {
    expect(Object.keys(catalogue).sort()).toEqual([...keys].sort());
  });
});
