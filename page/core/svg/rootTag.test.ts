import { describe, expect, it } from "vitest";
import { dedupeRootAttributes } from "./rootAttributes";
import { findRootSvgTag } from "./rootTag";
import { ensureXlinkNamespace } from "./xlinkNamespace";

const tagText = (svg: string) => {
  const tag = findRootSvgTag(svg);
  return tag && { text: svg.slice(tag.start, tag.end), selfClosing: tag.selfClosing };
};

describe("findRootSvgTag", () => {
  it.each([
    ['<svg width="1"><g/></svg>', '<svg width="1">', false],
    ['<?xml version="1.0"?>\n<SVG viewBox="0 0 1 1">', '<SVG viewBox="0 0 1 1">', false],
    ['<svg aria-label="a > b" data-x=\'c>d\'><g>', "<svg aria-label=\"a > b\" data-x='c>d'>", false],
    ['<svg xmlns="http://www.w3.org/2000/svg"/>', '<svg xmlns="http://www.w3.org/2000/svg"/>', true],
    ['<svgx a="1"><svg\nb="2">', '<svg\nb="2">', false],
  ])("in %j finds %j", (svg, text, selfClosing) => {
    expect(tagText(svg)).toEqual({ text, selfClosing });
  });

  it.each([["<div></div>"], ['<svg width="1"'], ['<svg title="never closed>']])("finds none in %j", (svg) => {
    expect(findRootSvgTag(svg)).toBeNull();
  });
});

describe("dedupeRootAttributes", () => {
  it.each([
    [
      "a repeated width keeps the first",
      '<svg width="10" height="5" width="20"><g width="1" width="2"/></svg>',
      '<svg width="10" height="5"><g width="1" width="2"/></svg>',
    ],
    [
      "names compare case-insensitively, values of every kind survive",
      "<svg\n  viewBox='0 0 1 1' id=root  VIEWBOX=\"x\" hidden/>",
      "<svg viewBox='0 0 1 1' id=root hidden/>",
    ],
    ["blanks around = are normalised", '<svg a = "1" a="2" b =3>', '<svg a="1" b=3>'],
  ])("%s", (_case, svg, repaired) => {
    expect(dedupeRootAttributes(svg)).toBe(repaired);
  });

  it.each([
    ["no repeated name", '<svg width="1" height="2"><rect width="1" width="2"/></svg>'],
    ["a stray quote", '<svg width="1" " width="2">'],
    ["a slash between attributes", '<svg width="1" / width="2">'],
    ["a name without a value after =", '<svg width= width="2">'],
    ["no root tag", '<div width="1" width="2">'],
  ])("leaves the text unchanged with %s", (_case, svg) => {
    expect(dedupeRootAttributes(svg)).toBe(svg);
  });
});

describe("ensureXlinkNamespace", () => {
  const declared = 'xmlns:xlink="http://www.w3.org/1999/xlink"';

  it.each([
    ['<svg><use xlink:href="#a"/></svg>', `<svg ${declared}><use xlink:href="#a"/></svg>`],
    ['<svg><a XLINK:Title = "t"/></svg>', `<svg ${declared}><a XLINK:Title = "t"/></svg>`],
    ["<svg><image x='1'xlink:href='#a'/></svg>", `<svg ${declared}><image x='1'xlink:href='#a'/></svg>`],
  ])("declares the namespace for %j", (svg, fixed) => {
    expect(ensureXlinkNamespace(svg)).toBe(fixed);
  });

  it.each([
    ['<svg XMLNS:XLINK="http://www.w3.org/1999/xlink"><use xlink:href="#a"/></svg>'],
    ['<svg><use href="#a"/><text>xlink:href="#a"</text></svg>'],
    ['<svg><use data-xlink:href="#a"/></svg>'],
    ['<g><use xlink:href="#a"/></g>'],
  ])("leaves %j unchanged", (svg) => {
    expect(ensureXlinkNamespace(svg)).toBe(svg);
  });
});
