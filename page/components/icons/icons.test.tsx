// @vitest-environment jsdom
import type { ReactElement } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { DIAGRAM_LANGUAGES } from "../../foundations/languages";
import * as icons from ".";

function drawing(element: ReactElement): SVGSVGElement {
  const host = document.createElement("div");
  host.innerHTML = renderToStaticMarkup(element);
  const svg = host.firstElementChild;
  if (!(svg instanceof SVGSVGElement) || host.childElementCount !== 1) throw new Error("not a single svg");
  return svg;
}

const ICONS: [string, ReactElement][] = [
  ["MermaidIcon", <icons.MermaidIcon />],
  ["PlantUmlIcon", <icons.PlantUmlIcon />],
  ["GraphvizIcon", <icons.GraphvizIcon />],
  ["D2Icon", <icons.D2Icon />],
  ["GridIcon", <icons.GridIcon />],
  ["FolderIcon", <icons.FolderIcon />],
  ["SaveIcon", <icons.SaveIcon />],
  ["SaveAsIcon", <icons.SaveAsIcon />],
  ["ExportIcon", <icons.ExportIcon />],
  ["VectorIcon", <icons.VectorIcon />],
  ["PictureIcon", <icons.PictureIcon />],
  ["DocumentIcon", <icons.DocumentIcon />],
  ["FrameIcon", <icons.FrameIcon />],
  ["RenderIcon", <icons.RenderIcon />],
  ["CloudIcon", <icons.CloudIcon />],
  ["SettingsIcon", <icons.SettingsIcon />],
  ["PaletteIcon", <icons.PaletteIcon />],
  ["SwatchIcon", <icons.SwatchIcon />],
  ["SunIcon", <icons.SunIcon />],
  ["MoonIcon", <icons.MoonIcon />],
  ["MonitorIcon", <icons.MonitorIcon />],
  ["PlusIcon", <icons.PlusIcon />],
  ["MoreIcon", <icons.MoreIcon />],
  ["DiagramMarkIcon", <icons.DiagramMarkIcon />],
  ["CheckIcon", <icons.CheckIcon />],
  ["ChevronDownIcon", <icons.ChevronDownIcon />],
];

function paints(svg: SVGSVGElement): string[] {
  return [svg, ...svg.querySelectorAll("*")].flatMap((node) =>
    ["fill", "stroke"].map((name) => node.getAttribute(name)).filter((value): value is string => value !== null),
  );
}

describe("the icon set", () => {
  it.each(ICONS)("%s is a decorative 16 px drawing in the current text colour", (_, element) => {
    const svg = drawing(element);
    expect(svg.getAttribute("width")).toBe("16");
    expect(svg.getAttribute("height")).toBe("16");
    expect(svg.getAttribute("viewBox")).toBe("0 0 16 16");
    expect(svg.getAttribute("aria-hidden")).toBe("true");
    expect(svg.getAttribute("focusable")).toBe("false");
    expect(svg.querySelectorAll("path, rect, circle, ellipse").length).toBeGreaterThan(0);
    expect(paints(svg).every((paint) => paint === "none" || paint === "currentColor")).toBe(true);
  });

  it("draws every role differently", () => {
    const bodies = ICONS.map(([, element]) => drawing(element).innerHTML);
    expect(new Set(bodies).size).toBe(ICONS.length);
  });

  it("adds a caller's class to its own", () => {
    expect(drawing(<icons.PlusIcon className="toolbar-icon" />).getAttribute("class")).toBe("icon toolbar-icon");
  });
});

describe("the swatch", () => {
  it.each([
    ["#0b1220", "#0b1220"],
    ["#ffffff", "#ffffff"],
    [undefined, "none"],
    ["", "none"],
  ])("with colour %j fills its square with %j", (color, fill) => {
    const square = drawing(<icons.SwatchIcon color={color} />).querySelector("rect");
    expect(square?.getAttribute("fill")).toBe(fill);
    expect(square?.getAttribute("width")).toBe("15");
  });
});

describe("the language icon", () => {
  it.each(DIAGRAM_LANGUAGES.map((row) => row.value))("for %s is that language's drawing", (language) => {
    const Own = icons.LANGUAGE_ICONS[language];
    expect(drawing(<icons.LanguageIcon language={language} />).outerHTML).toBe(drawing(<Own />).outerHTML);
  });


  it("falls back to the document drawing for a language this build does not know", () => {
    expect(drawing(<icons.LanguageIcon language="vega" />).outerHTML).toBe(drawing(<icons.DocumentIcon />).outerHTML);
  });
});
