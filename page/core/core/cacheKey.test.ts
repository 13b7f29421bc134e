import { describe, expect, it } from "vitest";
import type { DiagramLanguage } from "../../foundations/languages";
import type { RenderOptions } from "../contract";
import { inFlightKey, renderCacheKey } from "./cacheKey";

describe("renderCacheKey", () => {
  it("joins the shared fields, the language's option values and the source with NUL", () => {
    expect(renderCacheKey("graphviz", "digraph { a -> b }", { theme: "dark", graphvizTheme: "mint" })).toBe(
      ["graphviz", "dark", "none", "true", "allow", '["dot","mint",null]', "digraph { a -> b }"].join("\u0000"),
    );
    expect(renderCacheKey("d2", "a -> b", {})).toBe(
      ["d2", "system", "none", "true", "allow", '["dagre",false,null,null,null,null,null,null]', "a -> b"].join(
        "\u0000",
      ),
    );
  });

  it.each<[DiagramLanguage, RenderOptions, RenderOptions]>([
    ["graphviz", {}, { layout: "dot" }],
    ["d2", {}, { layout: "dagre", sketch: false }],
    ["d2", { sanitize: true }, {}],
    ["mermaid", {}, { links: "allow" }],
    ["mermaid", {}, { layout: "elk", d2Theme: "dark", graphvizTheme: "x", timeoutMs: 500 }],
    ["plantuml", {}, { allowExternalResources: true, mermaidTheme: "forest" }],
    ["graphviz", {}, { allowRemoteIncludes: true, sketch: true }],
  ])("%s: %j and %j render the same", (language, a, b) => {
    expect(renderCacheKey(language, "src", a)).toBe(renderCacheKey(language, "src", b));
  });

  it.each<[DiagramLanguage, RenderOptions, RenderOptions]>([
    ["mermaid", { theme: "light" }, { theme: "dark" }],
    ["mermaid", {}, { background: "black" }],
    ["mermaid", {}, { sanitize: false }],
    ["mermaid", {}, { links: "block" }],
    ["mermaid", {}, { mermaidTheme: "forest" }],
    ["mermaid", {}, { fontFamily: "serif" }],
    ["mermaid", {}, { allowExternalResources: true }],
    ["plantuml", {}, { plantumlTheme: "cerulean" }],
    ["plantuml", {}, { allowRemoteIncludes: true }],
    ["graphviz", {}, { layout: "neato" }],
    ["graphviz", {}, { graphvizTheme: "ocean" }],
    ["d2", {}, { layout: "elk" }],
    ["d2", {}, { sketch: true }],
    ["d2", {}, { themeId: 4 }],
    ["d2", {}, { darkThemeId: 200 }],
    ["d2", {}, { pad: 10 }],
    ["d2", {}, { scale: 2 }],
    ["d2", {}, { d2Theme: "terminal" }],
    ["d2", {}, { allowExternalResources: true }],
  ])("%s: %j and %j differ", (language, a, b) => {
    expect(renderCacheKey(language, "src", a)).not.toBe(renderCacheKey(language, "src", b));
  });

  it("differs by language and by source", () => {
    const keys = new Set([
      renderCacheKey("mermaid", "a", {}),
      renderCacheKey("plantuml", "a", {}),
      renderCacheKey("mermaid", "b", {}),
    ]);
    expect(keys.size).toBe(3);
  });
});

describe("inFlightKey", () => {
  it.each([
    [undefined, "key\u0000default"],
    [1500, "key\u00001500"],
  ])("with timeoutMs %s is %j", (timeoutMs, expected) => {
    expect(inFlightKey("key", timeoutMs)).toBe(expected);
  });
});
