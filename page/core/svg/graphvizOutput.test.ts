// @vitest-environment jsdom
import { instance } from "@viz-js/viz";
import { beforeAll, describe, expect, it } from "vitest";
import { applyGraphvizBackground } from "./graphvizBackground";
import { sanitizeSvg } from "./sanitizeSvg";

const XLINK = "http://www.w3.org/1999/xlink";
let raw: string;

beforeAll(async () => {
  const viz = await instance();
  raw = viz.renderString(
    'digraph { a [URL="https://example.com/a" tooltip="docs"]; b [URL="javascript:alert(1)"]; a -> b [label="x"] }',
    { format: "svg" },
  );
}, 20_000);

// Real renderer output: prolog, document type, comments and XLink links.
describe("Graphviz output", () => {
  it("comes out of the sanitiser as a parseable SVG with its safe link marked and the script link gone", () => {
    const document = new DOMParser().parseFromString(sanitizeSvg(raw), "image/svg+xml");
    expect(document.getElementsByTagName("parsererror")).toHaveLength(0);
    const anchors = Array.from(document.getElementsByTagName("a"));
    expect(anchors.map((anchor) => anchor.getAttributeNS(XLINK, "href"))).toEqual(["https://example.com/a", null]);
    expect(anchors.map((anchor) => anchor.hasAttribute("data-diagram-link"))).toEqual([true, false]);
    expect(document.documentElement.getAttribute("viewBox")).toMatch(/^0\.00 0\.00 \d/);
  });

  it("gets its background from its own polygon after sanitising", () => {
    const document = new DOMParser().parseFromString(applyGraphvizBackground(sanitizeSvg(raw), "gray"), "image/svg+xml");
    expect(document.documentElement.getAttribute("data-diagram-background")).toBe("gray");
    expect(document.querySelector("#graph0 > polygon")?.getAttribute("fill")).toBe("#6b7280");
    expect(document.getElementsByTagName("rect")).toHaveLength(0);
  });
});
