// Diagram Core inside the real program's WebKit: samples, templates, themes, errors, hostile input, and not
// one network request while rendering.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { launch } from "./harness.mjs";
import { startCountingProxy } from "../fakes/countingProxy.mjs";
import { externalResources, hostileSources, samples, syntaxErrors, templates } from "./diagramSources.mjs";

let app;
let proxy;

before(async () => {
  proxy = await startCountingProxy();
  app = await launch({ env: { TESSALINE_TEST_PROXY: proxy.url } });
  // The proxy really sees what the view sends: one probe, then the slate is wiped.
  await app.evaluate("try { await fetch('http://probe.invalid/'); } catch {}");
  assert.ok(proxy.requests.length >= 1, "the counting proxy must see the view's requests");
  proxy.reset();
  await app.execute(`window.policyViolations = [];
    document.addEventListener("securitypolicyviolation", (e) => window.policyViolations.push(e.effectiveDirective + " " + e.blockedURI));`);
});

after(async () => {
  await app?.close();
  await proxy?.close();
});

// Renders through the page's Diagram Core: {svg, diagnostics, metrics} or {failure: {name, message, diagnostics}}.
async function render(language, source, options = {}) {
  const answer = await app.evaluate("return await window.tessalineTest.renderDiagram(...args);", language, source, options);
  if (answer.error) throw new Error(answer.error);
  return answer.value;
}

const digest = (text) => createHash("sha256").update(text).digest("hex");

function assertRendered(result, label) {
  assert.equal(result.failure, undefined, `${label}: ${JSON.stringify(result.failure)}`);
  assert.match(result.svg, /^<svg[\s>]/, label);
  assert.ok(result.svg.length > 500, `${label}: suspiciously small SVG`);
}

test("the samples and every Mermaid, Graphviz and D2 template render to SVG", async () => {
  for (const [language, source] of Object.entries(samples)) assertRendered(await render(language, source), `sample ${language}`);
  for (const template of templates) assertRendered(await render(template.language, template.source), template.id);
});

test("each of the ten diagram themes changes the Mermaid and Graphviz pictures", async () => {
  const themes = ["default", "dark", "forest", "neutral", "base", "ocean", "sunset", "candy", "mint", "midnight"];
  for (const [language, option] of [["mermaid", "mermaidTheme"], ["graphviz", "graphvizTheme"]]) {
    const pictures = new Set();
    for (const theme of themes) {
      const result = await render(language, samples[language], { [option]: theme });
      assertRendered(result, `${language} ${theme}`);
      pictures.add(digest(result.svg.replace(/diagram-core-mermaid-\d+-\d+/g, "ID")));
    }
    assert.equal(pictures.size, themes.length, `${language}: every theme gives its own picture`);
  }
});

test("D2 themes, both layouts and sketch mode each change the picture", async () => {
  const variants = [
    {}, { themeId: 1 }, { themeId: 3 }, { themeId: 4 }, { themeId: 5 }, { themeId: 100 }, { themeId: 200 },
    { themeId: 300 }, { d2Theme: "terminal" }, { layout: "elk" }, { sketch: true },
  ];
  const source = templates.find((t) => t.id === "d2-architecture").source;
  const pictures = new Map();
  for (const variant of variants) {
    const result = await render("d2", source, variant);
    assertRendered(result, `d2 ${JSON.stringify(variant)}`);
    pictures.set(JSON.stringify(variant), digest(result.svg));
  }
  // themeId 300 and d2Theme "terminal" name the same theme; everything else differs.
  assert.equal(pictures.get('{"themeId":300}'), pictures.get('{"d2Theme":"terminal"}'));
  assert.equal(new Set(pictures.values()).size, variants.length - 1);
});

test("a syntax error in each language fails with that language's diagnostics", async () => {
  for (const [language, { source, code }] of Object.entries(syntaxErrors)) {
    const { failure } = await render(language, source);
    assert.ok(failure, `${language} must fail`);
    assert.equal(failure.name, "DiagramError", language);
    assert.ok(failure.diagnostics.length >= 1, language);
    for (const diagnostic of failure.diagnostics) {
      assert.equal(diagnostic.code, code, language);
      assert.equal(diagnostic.severity, "error", language);
      assert.equal(diagnostic.engine, language);
      assert.ok(diagnostic.message.trim().length > 0, language);
    }
  }
  const graphviz = await render("graphviz", syntaxErrors.graphviz.source);
  assert.equal(graphviz.failure.message, "Graphviz could not render the diagram.");
  // At the user's line, also when a palette put three statements after the graph's header.
  const coloured = await render("graphviz", syntaxErrors.graphviz.source, { graphvizTheme: "ocean" });
  assert.deepEqual(
    coloured.failure.diagnostics.map((d) => [d.message, d.line]),
    graphviz.failure.diagnostics.map((d) => [d.message, d.line]),
  );
  assert.match(coloured.failure.diagnostics[0].message, /line 2\b/);
  // D2's report, one "line:column message" per fault, with line and column for the editor.
  const d2 = await render("d2", "a -> b: {\n");
  assert.deepEqual(d2.failure.diagnostics.map((d) => [d.message, d.line, d.column]), [["1:9 maps must be terminated with }", 1, 9]]);
  const empty = await render("d2", "  \n\t");
  assert.deepEqual(empty.failure.diagnostics.map((d) => d.code), ["EMPTY_SOURCE"]);
  assert.equal(empty.failure.message, "D2 source is empty.");
});

test("outside resources are refused before any renderer runs", async () => {
  for (const [language, source] of Object.entries(externalResources)) {
    const { failure } = await render(language, source);
    assert.deepEqual(failure?.diagnostics.map((d) => d.code), ["EXTERNAL_RESOURCE_BLOCKED"], language);
    assert.match(failure.message, /^External resources are disabled by default for local-first rendering \(found "/);
  }
});

test("hostile links render without any script-scheme link; safe web links stay and are marked", async () => {
  for (const [language, source] of Object.entries(hostileSources)) {
    const result = await render(language, source);
    assertRendered(result, `hostile ${language}`);
    const audit = await app.evaluate(
      `const doc = new DOMParser().parseFromString(args[0], "image/svg+xml");
       const links = [...doc.querySelectorAll("*")].flatMap((el) => [...el.attributes]
         .filter((a) => a.localName === "href").map((a) => ({ element: el.localName, value: a.value,
           marked: el.hasAttribute("data-diagram-link") })));
       const handlers = [...doc.querySelectorAll("*")].flatMap((el) => [...el.attributes])
         .filter((a) => /^on/i.test(a.name)).length;
       return { links, handlers, scripts: doc.querySelectorAll("script, foreignObject").length };`,
      result.svg,
    );
    const { links, handlers, scripts } = audit.value;
    assert.equal(handlers, 0, language);
    assert.equal(scripts, 0, language);
    assert.ok(!/javascript:|vbscript:|data:text/i.test(result.svg), `${language}: ${result.svg.slice(0, 200)}`);
    for (const link of links) {
      if (link.element === "image") continue;
      assert.match(link.value, /^(https?:\/\/|mailto:)/i, `${language}: ${link.value}`);
      assert.ok(link.marked, `${language}: a kept link carries data-diagram-link`);
    }
    assert.ok(links.some((l) => l.value === "https://example.com/docs"), `${language}: the safe link survives`);
  }
});

test("the hostile SVG corpus is harmless after sanitising in WebKit too", async () => {
  const answer = await app.evaluate(`
    const kit = await window.tessalineTest.loadSvgTestKit();
    const parse = (text) => new DOMParser().parseFromString(text, "image/svg+xml");
    const failures = [];
    let refused = 0;
    for (const sample of kit.hostileSvgCorpus) {
      let clean;
      try {
        clean = window.tessalineTest.sanitizeSvg(sample.svg, "allow");
      } catch (error) {
        // Refusing the whole picture is safe too: nothing of it reaches the page.
        refused += 1;
        continue;
      }
      try { kit.assertNothingExecutable(clean, parse); } catch (error) { failures.push(sample.name + ": " + error.message); }
    }
    return { checked: kit.hostileSvgCorpus.length, refused, failures };
  `);
  assert.deepEqual(answer.value.failures, []);
  assert.ok(answer.value.checked >= 20);
  assert.ok(answer.value.refused < answer.value.checked / 2, "most of the corpus is sanitised, not refused");
});

test("renderer output sanitised straight from the text reads exactly as DOMPurify's result in WebKit", async () => {
  const inputs = [
    ...Object.entries(samples).filter(([language]) => language !== "plantuml").map(([language, source]) => [`sample ${language}`, language, source]),
    ...templates.filter((t) => t.language !== "plantuml").map((t) => [t.id, t.language, t.source]),
    ...Object.entries(hostileSources).map(([language, source]) => [`hostile ${language}`, language, source]),
  ];
  const plainLanguages = new Set();
  for (const [label, language, source] of inputs) {
    const raw = await render(language, source, { sanitize: false });
    assert.equal(raw.failure, undefined, label);
    const answer = await app.evaluate(
      `const { sanitizerPaths } = await window.tessalineTest.loadSvgTestKit();
       return ["allow", "block"].map((links) => [sanitizerPaths.plain(args[0], links), sanitizerPaths.full(args[0], links)]);`,
      raw.svg,
    );
    for (const [plain, full] of answer.value) {
      if (plain === null) continue;
      plainLanguages.add(language);
      assert.equal(plain, full, label);
    }
  }
  assert.ok(plainLanguages.has("graphviz"), "Graphviz output takes the plain path");
  // Names WebKit's documents and forms carry, which DOMPurify keeps off ids and names.
  const shadowing = ["body", "cookie", "location", "domain", "URL", "forms", "images", "createElement", "action", "submit", "elements", "length", "0", "node1"]
    .map((value) => `<rect id="${value}"/><rect name="${value}"/>`).join("");
  const corpus = await app.evaluate(`
    const { sanitizerPaths, hostileSvgCorpus } = await window.tessalineTest.loadSvgTestKit();
    const full = (svg) => { try { return sanitizerPaths.full(svg); } catch (error) { return "refused: " + error.message; } };
    const named = { name: "ids and names", svg: '<svg xmlns="http://www.w3.org/2000/svg">' + args[0] + "</svg>" };
    const mismatches = [...hostileSvgCorpus, named].map((sample) => [sample.name, sanitizerPaths.plain(sample.svg), full(sample.svg)])
      .filter(([, plain, clean]) => plain !== null && plain !== clean);
    return { mismatches, namedTakesPlainPath: sanitizerPaths.plain(named.svg) !== null };
  `, shadowing);
  assert.deepEqual(corpus.value.mismatches, [], "hostile SVG the plain path takes comes out as DOMPurify's result");
  assert.ok(corpus.value.namedTakesPlainPath);
});

test("D2 pictures keep their embedded fonts, and showing them breaks no rule of the content policy", async () => {
  const { svg } = await render("d2", samples.d2);
  assert.match(svg, /@font-face\s*\{[^}]*src:\s*url\("?data:application\/font-woff;base64,/);
  const loaded = await app.evaluate(`
    const box = document.createElement("div");
    box.innerHTML = args[0];
    document.body.append(box);
    await document.fonts.ready;
    await new Promise((r) => setTimeout(r, 300));
    const faces = [...document.fonts].filter((f) => f.family.includes("d2-") && f.status === "loaded").length;
    box.remove();
    return faces;`, svg);
  assert.ok(loaded.value >= 1, "the embedded D2 font faces load");
});

test("rendering made no network request and broke no rule of the content policy", async () => {
  assert.deepEqual(proxy.requests, []);
  assert.deepEqual(await app.execute("return window.policyViolations"), []);
});
