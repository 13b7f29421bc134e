import { describe, expect, it } from "vitest";
import { DEFAULT_SETTINGS } from "./appSettings";
import { D2_THEMES, DIAGRAM_THEMES, PREVIEW_BACKGROUNDS, previewBackgroundColour } from "./choices";
import { PANE_LIMITS } from "./layout";

describe("previewBackgroundColour", () => {
  it.each([
    ["dark", "#0b1220"],
    ["black", "#000000"],
    ["white", "#ffffff"],
    ["gray", "#6b7280"],
    ["grey", "#ffffff"],
    ["Dark", "#ffffff"],
    ["", "#ffffff"],
  ])("paints %j as %s", (value, colour) => {
    expect(previewBackgroundColour(value)).toBe(colour);
  });
});

describe("the default settings", () => {
  it("choose only values the interface offers", () => {
    const d2Ids = D2_THEMES.map((theme) => theme.id);
    expect(DIAGRAM_THEMES).toContain(DEFAULT_SETTINGS.mermaidTheme);
    expect(d2Ids).toContain(DEFAULT_SETTINGS.d2ThemeId);
    expect(d2Ids).toContain(DEFAULT_SETTINGS.d2DarkThemeId);
    expect(PREVIEW_BACKGROUNDS.map((row) => row.value)).toContain(DEFAULT_SETTINGS.previewBackground);
  });

  it("lay out the panes at their default fractions", () => {
    expect(DEFAULT_SETTINGS.layout).toEqual({
      sidebar: PANE_LIMITS.sidebar.default,
      ai: PANE_LIMITS.ai.default,
      editor: PANE_LIMITS.editor.default,
    });
  });
});
