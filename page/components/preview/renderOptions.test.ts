import { describe, expect, it } from "vitest";
import type { DiagramLanguage } from "../../foundations/languages";
import { defaultSettings, type AppSettings } from "../../foundations/settings";
import { buildRenderOptions } from "./renderOptions";

const settings: AppSettings = {
  ...defaultSettings(),
  theme: "dark",
  previewBackground: "gray",
  mermaidTheme: "ocean",
  d2Layout: "elk",
  d2Sketch: true,
  d2ThemeId: 7,
  d2DarkThemeId: 100,
  // Never handed to a renderer.
  fontSize: 19,
};

describe("buildRenderOptions", () => {
  const signal = new AbortController().signal;
  const common = { theme: "dark", background: "gray", signal, sanitize: true, links: "allow" };

  it.each<[DiagramLanguage, Record<string, unknown>]>([
    ["mermaid", { mermaidTheme: "ocean" }],
    ["d2", { layout: "elk", sketch: true, themeId: 7, darkThemeId: 100 }],
    ["graphviz", { graphvizTheme: "ocean" }],
    ["plantuml", { plantumlTheme: "ocean" }],
  ])("gives a %s request exactly the common options and %j", (language, added) => {
    expect(buildRenderOptions(language, settings, signal)).toStrictEqual({ ...common, ...added });
  });

  it("hands over the caller's own signal, so aborting it releases that render", () => {
    const controller = new AbortController();
    const options = buildRenderOptions("mermaid", settings, controller.signal);
    controller.abort();
    expect(options.signal?.aborted).toBe(true);
  });
});
