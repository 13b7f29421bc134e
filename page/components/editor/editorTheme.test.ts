import { describe, expect, it } from "vitest";
import { editorThemeFor } from "./editorTheme";

describe("editorThemeFor", () => {
  it.each([
    ["dark", false, "vs-dark"],
    ["dark", true, "vs-dark"],
    ["light", false, "light"],
    ["light", true, "light"],
    ["system", true, "vs-dark"],
    ["system", false, "light"],
    // Values the setting should not hold resolve to light, whatever the system does.
    ["Dark", true, "light"],
    ["auto", true, "light"],
    ["", true, "light"],
  ])("appearance %j with a dark system %s gives %s", (appearance, systemDark, theme) => {
    expect(editorThemeFor(appearance, systemDark)).toBe(theme);
  });
});
