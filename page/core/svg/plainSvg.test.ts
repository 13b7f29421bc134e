// @vitest-environment jsdom
import { instance } from "@viz-js/viz";
import { beforeAll, describe, expect, it } from "vitest";
import { sampleSource } from "../../foundations/workspace/sampleSources";
import { styleGraphvizSource } from "../engines/graphvizEngine";
import { assertNothingExecutable, hostileSvgCorpus } from "./hostileSvgCorpus";
import { PLAIN_SVG_ELEMENTS } from "./plainSvg";
import { sanitizerPaths, sanitizeSvg } from "./sanitizeSvg";

// The plain path has to leave exactly what DOMPurify leaves. jsdom writes the root's namespace
// declarations where they stand and line breaks in values as hexadecimal references, where WebKit (whose
// way the plain path follows; the end-to-end tests compare the text there) puts the declarations first
// and writes decimal references. So the results are compared as trees, and as text where neither occurs.

const SVG_NS = "http://www.w3.org/2000/svg";
const XLINK_NS = "http://www.w3.org/1999/xlink";
const ROOT = `<svg xmlns="${SVG_NS}" xmlns:xlink="${XLINK_NS}" viewBox="0 0 10 10">`;
const wrap = (body: string) => `${ROOT}${body}</svg>`;
const PNG = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAAABJRU5ErkJggg==";

type Tree = string | { name: string; namespace: string | null; attributes: string[]; children: Tree[] };

function treeOf(node: Node): Tree {
  if (node.nodeType !== Node.ELEMENT_NODE) return node.textContent ?? "";
  const element = node as Element;
  const children: Tree[] = [];
  for (const child of Array.from(element.childNodes)) {
    const tree = treeOf(child);
    const last = children[children.length - 1];
    if (typeof tree === "string" && typeof last === "string") children[children.length - 1] = last + tree;
    else children.push(tree);
  }
  const attributes = Array.from(element.attributes, (a) => `${a.namespaceURI ?? ""} ${a.name}=${a.value}`).sort();
  return { name: element.nodeName, namespace: element.namespaceURI, attributes, children };
}

function tree(svg: string): Tree {
  const document = new DOMParser().parseFromString(svg, "image/svg+xml");
  expect(document.getElementsByTagName("parsererror")).toHaveLength(0);
  return treeOf(document.documentElement);
}

const parse = (text: string) => new DOMParser().parseFromString(text, "image/svg+xml");

/** The plain path takes the input and leaves the same tree DOMPurify leaves. */
function expectPlainAsFull(svg: string, links: "allow" | "block" = "allow"): string {
  const plain = sanitizerPaths.plain(svg, links);
  expect(plain, "the plain path takes it").not.toBeNull();
  expect(tree(plain as string)).toEqual(tree(sanitizerPaths.full(svg, links)));
  return plain as string;
}

const graphviz: Record<string, string> = {
  "the workspace sample": sampleSource("graphviz"),
  "the workspace sample in the dark palette": styleGraphvizSource(sampleSource("graphviz"), { theme: "dark" }).source,
  "a filled template with its own colours": [
    "digraph Architecture {",
    "  rankdir=LR;",
    '  graph [pad="0.3", nodesep="0.5", bgcolor="#0f172a"];',
    '  node [shape=box, style="rounded,filled", fillcolor="#e0f2fe", color="#0284c7", fontcolor="#334155"];',
    "  Client -> Gateway -> API -> Database;",
    "}",
  ].join("\n"),
  "clusters, tooltips, links and labels with markup characters":
    'digraph { subgraph cluster_a { label="Front & back"; a [tooltip="line one\\nline two"]; b [URL="https://example.com/b", target="_top"]; }' +
    ' a -> b [label="a < b & \\"c\\"", URL="javascript:alert(1)"]; c [href="mailto:x@example.org", tooltip="mail"]; }',
  "HTML-like labels and records": 'digraph { a [shape=plaintext, label=<<b>bold</b> <i>it</i><br/>x &amp; y>]; b [shape=record, label="{a|<p> b|c}"]; a -> b:p; }',
  "gradients, dashes and a font name with a blank":
    'digraph { node [style=filled, fillcolor="red:blue", fontname="Helvetica Neue"]; a -> b [penwidth=2, style=dashed]; c [style=radial, fillcolor="white:black"]; }',
  "text outside ASCII": 'digraph { "Größe ✓ 😀" -> "naïve" [xlabel="é"]; }',
  "a chain of a hundred nodes": `digraph { node [shape=box]; ${Array.from({ length: 100 }, (_, i) => `n${i} -> n${i + 1};`).join(" ")} }`,
};
const rendered: Record<string, string> = {};

beforeAll(async () => {
  const viz = await instance();
  for (const [name, source] of Object.entries(graphviz)) rendered[name] = viz.renderString(source, { format: "svg" });
}, 30_000);

describe("the plain path on Graphviz output", () => {
  it.each(Object.keys(graphviz).flatMap((name) => [[name, "allow"] as const, [name, "block"] as const]))(
    "%s (links: %s) leaves what DOMPurify leaves",
    (name, links) => {
      expectPlainAsFull(rendered[name] as string, links);
    },
  );

  it("is what sanitizeSvg answers for it", () => {
    const svg = rendered["clusters, tooltips, links and labels with markup characters"] as string;
    expect(sanitizeSvg(svg)).toBe(sanitizerPaths.plain(svg));
  });
});

describe("the plain path on written SVG", () => {
  it.each([
    ["an element with nothing inside", '<g id="a"></g><text x="1"></text><g>\n</g>'],
    ["blanks and single quotes in tags", `<g  id = 'a' class='b "c"' ></g ><rect width='1' /><text>a > b</text >`],
    ["references in values and text", '<text x="&#49;" class="a&amp;b &lt;c&gt; &quot;q&quot; &apos;">x &lt; y &#x1F600; &#8212; &gt; &amp;</text>'],
    ["line breaks inside values and text", '<text class="a\r\nb\tc&#10;d&#9;e&#13;f">one\r\ntwo\rthree</text>'],
    ["a style sheet to scrub", "<style>@import url(http://x.example/a.css); a > b { fill: url(http://x.example/p) } c { fill: url(#g) } d &amp; e {}</style><style></style><style/>"],
    ["anchors with safe, padded and script links", '<a href=" https://example.com/a " target="_top" rel="opener"><text>a</text></a><a xlink:href="javascript:alert(1)" data-diagram-link="1"/><a xlink:href="mailto:a@example.org" xlink:title="mail"/>'],
    ["anchors with a faked mark and no link", '<a data-diagram-link="x" href="#local"/><a data-diagram-link="">x</a>'],
    ["images, embedded and from outside", `<image href="${PNG}" width="1"/><image xlink:href=" ${PNG} "/><image href="https://example.com/a.png"/><image src="${PNG}"/>`],
    [
      "attributes DOMPurify decides on by name",
      '<rect onclick="alert(1)" onload="x" tabindex="1" unknown="x" for="x" patchsrc="x" xml:base="http://x" xml:space="preserve" data-x="javascript:1" aria-label="a:b" width="1"/>',
    ],
    [
      "attributes DOMPurify decides on by value",
      '<rect id="body" class="a:b" x="-->" y="]>" width="a/>b" height="javascript:1" xlink:title="javascript:alert(1)" stroke-width="data:x"/>' +
        '<rect id="cookie"/><rect id="action"/><rect name="submit"/><rect id="node1" name="n"/><rect id="x:y"/>' +
        '<rect id="location"/><rect id="forms"/><rect name="elements"/><rect name="length"/><rect id="__proto__"/>' +
        '<rect id="constructor"/><rect id="toString"/><rect name="0"/><rect id="URL"/><rect name="reset"/><rect id=""/><rect id=" body "/>' +
        '<g attributeName="href"/><rect attributeName="xlink:href"/><rect value=" padded "/>',
    ],
    [
      "presentation attributes and styles",
      '<rect fill="url(http://x.example/p)" stroke="url(#g) blue" filter="url(https://x.example/f)" marker-end="url(#m)" fill-opacity=" 0.5 " stroke-dasharray="" transform="rotate(1)"/>' +
        '<rect style="fill: red; behavior: url(x); stroke: url(http://x.example/s)"/><rect style="cursor: pointer"/><rect fill=" red " stroke="  "/>' +
        '<rect filter="url(//x.example/f)" fill="url(p.svg#p)" stroke="red /* unclosed"/>',
    ],
  ])("%s", (_case, body) => {
    for (const links of ["allow", "block"] as const) {
      const plain = expectPlainAsFull(wrap(body), links);
      if (!/&#(9|10|13);/.test(plain)) expect(plain).toBe(sanitizerPaths.full(wrap(body), links));
    }
  });

  it.each([...PLAIN_SVG_ELEMENTS].filter((name) => name !== "svg"))("copies %s, which DOMPurify keeps", (name) => {
    const clean = expectPlainAsFull(wrap(`<${name} id="e${name}"/>`));
    expect(parse(clean).getElementsByTagName(name)).toHaveLength(1);
  });

  it("keeps the prolog out and the root's namespace declarations first", () => {
    const svg =
      '<?xml version="1.0" encoding="UTF-8" standalone="no"?>\n<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN"\n "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">\n' +
      `<!-- made by hand -->\n<svg width="4pt" height="2pt"\n viewBox="0 0 4 2" xmlns="${SVG_NS}" xmlns:xlink="${XLINK_NS}">\n<!-- a -->\n<g id="graph0"><title>a&#45;&gt;b</title></g>\n</svg>\n<!-- after -->\n`;
    expect(sanitizerPaths.plain(svg)).toBe(
      `<svg xmlns="${SVG_NS}" xmlns:xlink="${XLINK_NS}" width="4pt" height="2pt" viewBox="0 0 4 2">\n\n<g id="graph0"><title>a-&gt;b</title></g>\n</svg>`,
    );
    expect(sanitizerPaths.plain(`<svg width="4" xmlns="${SVG_NS}"><g/></svg>`)).toBe(`<svg xmlns="${SVG_NS}" width="4"><g/></svg>`);
  });
});

describe("the plain path leaves to DOMPurify", () => {
  it.each([
    ["a document type with its own entities", `<!DOCTYPE svg [<!ENTITY x "javascript:alert(1)">]>${wrap('<a href="&x;"/>')}`],
    ["an entity it does not know", wrap("<text>&nbsp;</text>")],
    ["an ampersand on its own", wrap("<text>a & b</text>")],
    ["CDATA", wrap("<style><![CDATA[a{}]]></style>")],
    ["a processing instruction", `<?xml-stylesheet href="http://x.example/a.css"?>${wrap("")}`],
    ["an XML declaration in another encoding", `<?xml version="1.0" encoding="ISO-8859-1"?>${wrap("")}`],
    ["a script", wrap("<script>alert(1)</script>")],
    ["an element DOMPurify removes", wrap('<foreignObject><div xmlns="http://www.w3.org/1999/xhtml"/></foreignObject>')],
    ["an element off its list", wrap('<use href="#a"/>')],
    ["an element in another spelling", wrap("<G/>")],
    ["a prefixed element", wrap('<svg:g xmlns:svg="http://www.w3.org/2000/svg"/>')],
    ["a namespace declared below the root", wrap('<g xmlns="http://www.w3.org/1999/xhtml"/>')],
    ["a root in no namespace", "<svg><g/></svg>"],
    ["another namespace for xlink", `<svg xmlns="${SVG_NS}" xmlns:xlink="urn:x"><a xlink:href="https://example.com/"/></svg>`],
    ["an undeclared prefix", wrap('<a foo:href="https://example.com/"/>')],
    ["a link attribute in capitals", wrap('<a HREF="https://example.com/"/>')],
    ["an attribute twice", wrap('<g id="a" ID="b"/>')],
    ["a comment beside text alone", wrap("<text>&lt;b<!-- c --></text>")],
    ["a comment that is not one", wrap("<g><!-- a -- b --></g>")],
    ["the end of CDATA in text", wrap("<text>]]&gt; ]]></text>")],
    ["a control character", wrap("<text>\u0001</text>")],
    ["half a surrogate pair", wrap("<text>\uD83D</text>")],
    ["a reference to a character XML refuses", wrap("<text>&#0;</text>")],
    ["an unclosed element", `${ROOT}<g>`],
    ["text after the root", `${wrap("")}x`],
    ["markup that an HTML page starts with", `<html>${wrap("")}</html>`],
  ])("%s", (_case, svg) => {
    expect(sanitizerPaths.plain(svg)).toBeNull();
  });
});

describe("the plain path on hostile SVG", () => {
  it.each(hostileSvgCorpus.map((sample) => [sample.name, sample.svg] as const))("%s: leaves it, or leaves what DOMPurify leaves", (_name, svg) => {
    const plain = sanitizerPaths.plain(svg);
    if (plain === null) return;
    expect(tree(plain)).toEqual(tree(sanitizerPaths.full(svg)));
    expect(() => assertNothingExecutable(plain, parse)).not.toThrow();
  });

  // The same attacks written into real renderer output, where the plain path does take the document.
  const injected: ReadonlyArray<readonly [string, string]> = [
    ["an event handler", ' onmouseover="alert(1)"'],
    ["a script link on the shape", ' xlink:href="javascript:alert(1)"'],
    ["a filter from outside", ' filter="url(https://x.example/f.svg#f)"'],
    ["an escaped url() in a style", ' style="fill:u\\72l(http://x.example/)"'],
    ["a clobbering id", ' id="location"'],
    ["a value breaking out of a comment", ' class="--&gt;&lt;script&gt;alert(1)&lt;/script&gt;"'],
    ["a scheme in a plain attribute", ' stroke-width="javascript:alert(1)"'],
  ];
  it.each(injected)("%s in Graphviz output is removed as DOMPurify removes it", (_case, attribute) => {
    const svg = (rendered["the workspace sample"] as string).replace("<polygon ", `<polygon${attribute} `);
    const plain = expectPlainAsFull(svg);
    expect(() => assertNothingExecutable(plain, parse)).not.toThrow();
  });
});
