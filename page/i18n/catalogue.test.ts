import { describe, expect, it } from "vitest";
import { CATALOGUES } from "./catalogues";
import { UI_LANGUAGES } from "./uiLanguages";

const english = CATALOGUES["en"] ?? {};
const keys = Object.keys(english);
const placeholders = (text: string) => [...text.matchAll(/\{\{\s*(\w+)\s*\}\}/g)].map((m) => m[1]).sort();

describe("English catalogue", () => {
  it("holds 331 dotted keys, each with a non-empty text", () => {
    expect(keys).toHaveLength(331);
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
  it("exist for exactly the ten interface languages", () => {
    expect(Object.keys(CATALOGUES).sort()).toEqual(UI_LANGUAGES.map((language) => language.code).sort());
  });

  const translations = Object.entries(CATALOGUES).filter(([code]) => code !== "en");

  it.each(translations)("%s holds exactly the English keys, in the same order", (_code, catalogue) => {
    expect(Object.keys(catalogue)).toEqual(keys);
  });

  it.each(translations)("%s has a text for every key with the same placeholders as English", (code, catalogue) => {
    for (const key of keys) {
      const text = catalogue[key] ?? "";
      expect(text.trim(), `${code} ${key}`).not.toBe("");
      expect(placeholders(text), `${code} ${key}`).toEqual(placeholders(english[key] ?? ""));
    }
  });

  it.each(translations)("%s names the program Tessaline wherever English does", (code, catalogue) => {
    for (const key of keys.filter((k) => english[k]?.includes("Tessaline"))) {
      expect(catalogue[key], `${code} ${key}`).toMatch(/Tessaline/);
    }
  });

  it.each(translations)("%s is a translation, not a copy of the English texts", (code, catalogue) => {
    const same = keys.filter((key) => catalogue[key] === english[key] && /[a-z]{4,} [a-z]{4,}/i.test(english[key] ?? ""));
    // Product names, formats and examples stay the same; sentences do not.
    expect(same.length, `${code}: ${same.slice(0, 8).join(", ")}`).toBeLessThan(keys.length / 20);
  });
});
