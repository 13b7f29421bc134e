// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { assertNothingExecutable, hostileSvgCorpus } from "./hostileSvgCorpus";
import { sanitizeSvg } from "./sanitizeSvg";

const parse = (text: string) => new DOMParser().parseFromString(text, "image/svg+xml");
const samples = hostileSvgCorpus.map((sample) => [sample.name, sample.svg] as const);

// This one is inert as XML; it attacks the serialiser, which must not write the style text back raw.
const AIMED_AT_THE_SERIALISER = new Set(["style breaking out of its element"]);

describe("hostile SVG corpus", () => {
  it.each(samples)("%s is inert after sanitising", (_name, svg) => {
    expect(() => assertNothingExecutable(sanitizeSvg(svg, "allow"), parse)).not.toThrow();
  });

  it.each(samples.filter(([name]) => !AIMED_AT_THE_SERIALISER.has(name)))("%s is caught by the checker before sanitising", (_name, svg) => {
    expect(() => assertNothingExecutable(svg, parse)).toThrow(/^Sanitised SVG is not inert: /);
  });
});

describe("assertNothingExecutable", () => {
  const root = (body: string) => `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">${body}</svg>`;

  it.each([
    ["a kept web link, a marked anchor and an embedded picture", root('<a href="https://example.com/" data-diagram-link=""><image href="data:image/png;base64,iVBORw0KGgo="/></a>')],
    ["local references and embedded rasters in CSS", root('<style>a{fill:url(#g)} b{fill:url("data:image/gif;base64,R0lGOD")}</style><rect fill="url(#g)" style="stroke:url(#h)"/>')],
  ])("accepts %s", (_case, svg) => {
    expect(() => assertNothingExecutable(svg, parse)).not.toThrow();
  });

  it.each([
    ["an unparsable text", "<svg", /not well-formed/],
    ["another root", '<g xmlns="http://www.w3.org/2000/svg"/>', /root is not an SVG element/],
    ["a link on another element", root('<use href="https://example.com/#a"/>'), /keeps/],
    ["a relative link", root('<a href="/x"/>'), /keeps/],
    ["a faked link mark", root("<a data-diagram-link=''/>"), /data-diagram-link without a safe link/],
    ["an escaped url() in a style attribute", root('<rect style="fill:u\\72l(http://x.example/)"/>'), /loads/],
    ["an escaped @import", root("<style>@\\69mport 'a.css';</style>"), /@import/],
    ["a script scheme in text", root("<text>java&#x09;script:alert(1)</text>"), /script scheme/],
  ])("rejects %s", (_case, svg, reason) => {
    expect(() => assertNothingExecutable(svg, parse)).toThrow(reason);
  });
});
