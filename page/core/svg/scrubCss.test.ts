import { describe, expect, it } from "vitest";
import { scrubCss } from "./scrubCss";

const PNG = "data:image/png;base64,iVBORw0KGgo=";

describe("scrubCss", () => {
  it.each([
    ["plain rules", "rect { fill: red; stroke: #000 }", "rect { fill: red; stroke: #000 }"],
    ["a reference inside the document", "a { fill: url(#grad-1) }", "a { fill: url(#grad-1) }"],
    ["an embedded PNG", `a { fill: url(${PNG}) }`, `a { fill: url(${PNG}) }`],
    ["an embedded JPEG in quotes", "a{fill:url( 'DATA:image/JPEG;base64,/9j/' )}", "a{fill:url( 'DATA:image/JPEG;base64,/9j/' )}"],
    ["a quoted reference with a comment", 'a{fill:url(" /*x*/#g ")}', 'a{fill:url(" /*x*/#g ")}'],
    ["an escaped reference", "a{fill:url(\\23 g)}", "a{fill:url(\\23 g)}"],
    ["url() inside a string", 'a{content:"url(http://x.example/)"}', 'a{content:"url(http://x.example/)"}'],
    ["url() inside a comment", "/* url(http://x.example/) */a{}", "/* url(http://x.example/) */a{}"],
    ["an embedded WOFF2 font", "@font-face{src:url(data:font/woff2;base64,d09GMgAB)}", "@font-face{src:url(data:font/woff2;base64,d09GMgAB)}"],
    ["D2's embedded font", '@font-face{src:url("data:application/font-woff;base64,d09GRg")}', '@font-face{src:url("data:application/font-woff;base64,d09GRg")}'],
    ["D2's dark rule", "@media (prefers-color-scheme: dark) { .fill-N1 { fill: #cdd6f4; } }", "@media (prefers-color-scheme: dark) { .fill-N1 { fill: #cdd6f4; } }"],
  ])("keeps %s", (_case, css, scrubbed) => {
    expect(scrubCss(css)).toBe(scrubbed);
  });

  it.each([
    ["an outside address", "a { fill: url(http://x.example/p.svg#p) }", "a { fill: none }"],
    ["a quoted outside address", "a{background:url( 'https://x.example/t.png' )}", "a{background:none}"],
    ["an address relative to the page", "a{fill:url(p.svg#p)}", "a{fill:none}"],
    ["an SVG data document", "a{fill:url(data:image/svg+xml;base64,PHN2Zy8+)}", "a{fill:none}"],
    ["a data address of another kind", "@font-face{src:url(data:text/css;base64,YQ==)}", "@font-face{src:none}"],
    ["a script address", "a{cursor:url(javascript:alert(1))}", "a{cursor:none}"],
    ["nested parentheses", "a{b:url(x(y)z) c}", "a{b:none c}"],
    ["a call ending a longer word", "a{b:-webkit-url(http://x.example/) c:xurl(http://x.example/)}", "a{b:-webkit-none c:xnone}"],
    ["an upper-case name", "a{b:URL(http://x.example/)}", "a{b:none}"],
    ["blanks before the parenthesis", "a{b:url  (http://x.example/)}", "a{b:none}"],
    ["a comment before the parenthesis", "a{b:url/**/(http://x.example/)}", "a{b:none}"],
    ["an escaped letter", "a{b:u\\72l(http://x.example/)}", "a{b:none}"],
    ["an escape with a blank", "a{b:\\75 rl(http://x.example/)}", "a{b:none}"],
    ["a six-digit escape", "a{b:\\000055RL(http://x.example/)}", "a{b:none}"],
    ["an escaped ordinary letter", "a{b:u\\rl(http://x.example/)}", "a{b:none}"],
    ["a parenthesis escaped inside", "a{b:url(#a\\) http://x.example/)}", "a{b:url(#a\\) http://x.example/)}"],
    ["a reference hidden behind an escaped hash", "a{b:url(\\#a)}", "a{b:url(\\#a)}"],
    ["a string form of url()", "a{b:src('http://x.example/')}", "a{b:none}"],
    ["image-set() with string addresses", 'a{b:-webkit-image-set("http://x.example/a.png" 1x)}', "a{b:-webkit-none}"],
  ])("replaces %s with none", (_case, css, scrubbed) => {
    expect(scrubCss(css)).toBe(scrubbed);
  });

  it.each([
    ["up to its semicolon", "@import url(http://x.example/a.css); a{}", " a{}"],
    ["with a string address", "@import 'http://x.example/a.css' screen;a{}", "a{}"],
    ["with a semicolon inside a string", "@import 'a;b.css';a{}", "a{}"],
    ["with a semicolon inside parentheses", "@import url(a;b.css) supports(x;y);a{}", "a{}"],
    ["written in capitals", "@IMPORT 'a.css';a{}", "a{}"],
    ["written with an escape", "@\\69mport 'a.css';a{}", "a{}"],
    ["without a semicolon, to the end", "a{} @import 'a.css' b{}", "a{} "],
  ])("drops an import rule %s", (_case, css, scrubbed) => {
    expect(scrubCss(css)).toBe(scrubbed);
  });

  it.each([
    ["an unterminated comment drops the rest", "a{fill:red} /* b{fill:url(http://x.example/)}", "a{fill:red} "],
    ["an unclosed url() becomes none and ends the text", "a{fill:url(http://x.example/ b{}", "a{fill:none"],
    ["an unterminated string runs to the end", "a{font-family:'x url(http://x.example/)", "a{font-family:'x url(http://x.example/)"],
    ["@ before another word stays", "@media print{a{}}", "@media print{a{}}"],
  ])("%s", (_case, css, scrubbed) => {
    expect(scrubCss(css)).toBe(scrubbed);
  });

  // A CSS parser ends a string at a line break and reads an escaped quote as part of a name; text that
  // only looks like string content must still be scrubbed.
  it.each([
    ["a line break ending a string", 'a{font-family:"x\n;fill:url(http://x.example/)}', 'a{font-family:"x\n;fill:none}'],
    ["an escaped quote", 'a\\"{} b{fill:url(http://x.example/)} c"', 'a\\"{} b{fill:none} c"'],
    ["an escaped comment opener", "a\\/*{} b{fill:url(http://x.example/)} */", "a\\/*{} b{fill:none} */"],
  ])("does not mistake %s for a string or comment", (_case, css, scrubbed) => {
    expect(scrubCss(css)).toBe(scrubbed);
  });
});
