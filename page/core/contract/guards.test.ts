import { describe, expect, it } from "vitest";
import type { DiagramLanguage } from "../../foundations/languages";
import { DiagramError } from "./errors";
import { blockExternalResources, emptySourceDiagnostics } from "./guards";

function blockedAddress(source: string, language: DiagramLanguage): string | undefined {
  try {
    blockExternalResources(source, language);
    return undefined;
  } catch (failure) {
    const message = (failure as Error).message;
    return /\(found "(.*)"\)\. Links are unaffected/.exec(message)?.[1];
  }
}

describe("blockExternalResources: what is refused", () => {
  it.each<[DiagramLanguage, string, string]>([
    // url(...) in every language
    ["mermaid", "classDef a fill:url(https://cdn.example.com/p.png)", "https://cdn.example.com/p.png"],
    ["graphviz", 'a [style="fill: URL( //cdn.example.com/x.svg )"]', "//cdn.example.com/x.svg"],
    ["plantuml", "skinparam backgroundColor url(ftp://files.example.org/bg.png)", "ftp://files.example.org/bg.png"],
    ["d2", "x.style.fill: url('http://a.example/b.png')", "http://a.example/b.png"],
    // mermaid
    ["mermaid", 'A@{ img: "https://example.com/logo.png", label: "Logo" }', "https://example.com/logo.png"],
    ["mermaid", "A@{ IMG : //static.example.net/a.png }", "//static.example.net/a.png"],
    // graphviz
    ["graphviz", 'a [image="https://example.com/a.png"]', "https://example.com/a.png"],
    ["graphviz", "graph [imagepath='http://example.com/img']", "http://example.com/img"],
    ["graphviz", "a [imagescale=https://example.com/x]", "https://example.com/x"],
    ["graphviz", 'a [shapefile = "file://etc/shape.png"]', "file://etc/shape.png"],
    ["graphviz", 'graph [stylesheet="https://example.com/s.css"]', "https://example.com/s.css"],
    ["graphviz", "graph [fontpath=//fonts.example.com/ttf]", "//fonts.example.com/ttf"],
    ["graphviz", 'graph [BACKGROUND="https://example.com/bg.png"]', "https://example.com/bg.png"],
    ["graphviz", 'graph [_background="https://example.com/draw"]', "https://example.com/draw"],
    // plantuml
    ["plantuml", "@startuml\n!include https://example.com/common.puml\n@enduml", "https://example.com/common.puml"],
    ["plantuml", "  !includeurl http://example.com/x.iuml", "http://example.com/x.iuml"],
    ["plantuml", "\t!INCLUDESUB https://example.com/lib.puml!PART", "https://example.com/lib.puml!PART"],
    ["plantuml", "!import https://example.com/lib.zip", "https://example.com/lib.zip"],
    ["plantuml", "!load https://example.com/data.json", "https://example.com/data.json"],
    ["plantuml", "!theme cerulean from https://example.com/themes", "https://example.com/themes"],
    ["plantuml", "Alice -> Bob : <img:https://example.com/face.png>", "https://example.com/face.png"],
    ["plantuml", "@startuml\nsprite $logo https://example.com/logo.png\n@enduml", "https://example.com/logo.png"],
    ["plantuml", "a -> b\r\n!include https://example.com/crlf.puml\r\nb -> c", "https://example.com/crlf.puml"],
    // d2
    ["d2", "server: {\n  icon: https://icons.example.com/server.svg\n}", "https://icons.example.com/server.svg"],
    ["d2", "x.ICON: //icons.example.com/x.svg", "//icons.example.com/x.svg"],
  ])("%s: %j names %s", (language, source, address) => {
    expect(blockedAddress(source, language)).toBe(address);
  });

  it("reports the first address by pattern order before text order", () => {
    const source = 'A@{ img: "https://first.example/a.png" }\nclassDef c fill:url(https://second.example/b.png)';
    expect(blockedAddress(source, "mermaid")).toBe("https://second.example/b.png");
  });

  it("fails with one EXTERNAL_RESOURCE_BLOCKED diagnostic carrying the same text as the error", () => {
    let failure: unknown;
    try {
      blockExternalResources("x: {icon: https://example.com/i.svg}", "d2");
    } catch (caught) {
      failure = caught;
    }
    const message =
      'External resources are disabled by default for local-first rendering (found "https://example.com/i.svg}"). ' +
      "Links are unaffected — only resources a renderer would download and embed are blocked.";
    expect(failure).toBeInstanceOf(DiagramError);
    expect(failure).toMatchObject({ name: "DiagramError", message, language: "d2" });
    expect((failure as DiagramError).diagnostics).toEqual([
      { severity: "error", code: "EXTERNAL_RESOURCE_BLOCKED", message, engine: "d2" },
    ]);
  });

  it.each([
    [80, "shown whole"],
    [81, "shortened"],
    [100, "shortened"],
  ])("an address of %i characters is %s", (length, _how) => {
    const address = "https://example.com/" + "a".repeat(length - "https://example.com/".length);
    const shown = blockedAddress(`A@{ img: "${address}" }`, "mermaid");
    expect(shown).toBe(length <= 80 ? address : `${address.slice(0, 77)}…`);
  });
});

describe("blockExternalResources: what passes", () => {
  it.each<[DiagramLanguage, string]>([
    ["mermaid", 'A@{ img: "./images/logo.png", label: "Logo" }'],
    ["mermaid", "A@{ img: logo.png }"],
    ["mermaid", 'click A "https://example.com/docs" "Open the docs"'],
    ["mermaid", "classDef g fill:url(#gradient)"],
    ["mermaid", "x: {icon: https://example.com/i.svg}"],
    ["mermaid", "classDef a fill:url(//localhost)"],
    ["graphviz", 'a [image="pictures/a.png"]'],
    ["graphviz", 'a [URL="https://example.com", href="https://example.com/b"]'],
    ["graphviz", 'a [myimage="https://example.com/a.png"]'],
    ["plantuml", "!include common.puml"],
    ["plantuml", "Alice -> Bob : see !include https://example.com/x.puml"],
    ["plantuml", "Alice -> Bob : [[https://example.com/docs]]"],
    ["plantuml", "<img:local/face.png>"],
    ["d2", "server.icon: ./icons/server.svg"],
    ["d2", "server.link: https://example.com/server"],
    ["d2", 'a [image="https://example.com/a.png"]'],
  ])("%s: %j", (language, source) => {
    expect(() => blockExternalResources(source, language)).not.toThrow();
  });

  it.each<DiagramLanguage>(["mermaid", "plantuml", "graphviz", "d2"])("%s: everything when allowed", (language) => {
    const source = "url(https://example.com/a) img: https://e.com/a icon: https://e.com/b\n!include https://e.com/c";
    expect(() => blockExternalResources(source, language, true)).not.toThrow();
    expect(() => blockExternalResources(source, language, false)).toThrow(DiagramError);
  });
});

describe("emptySourceDiagnostics", () => {
  it.each(["", "   ", " \n\t\r\n  "])("%j is empty", (source) => {
    expect(emptySourceDiagnostics(source, "plantuml")).toEqual([
      { severity: "error", code: "EMPTY_SOURCE", message: "Diagram source is empty.", engine: "plantuml" },
    ]);
  });

  it.each(["graph TD", "  a -> b  \n"])("%j is not", (source) => {
    expect(emptySourceDiagnostics(source, "d2")).toEqual([]);
  });
});
