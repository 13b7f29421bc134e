import { describe, expect, it } from "vitest";
import { translate } from ".";
import { CATALOGUES } from "./catalogues";
import { createTranslator } from "./translator";

describe("translate in English", () => {
  it.each([
    ["sidebar.project", { count: 1 }, "1 project"],
    ["sidebar.project", { count: 2 }, "2 projects"],
    ["sidebar.project", { count: 0 }, "0 projects"],
    ["settings.models.modelsFound", { count: 1 }, "1 model found"],
    ["toolbar.newDocumentTitle", { language: "Graphviz" }, "New Graphviz document"],
    ["app.saveDocumentError", { error: `<b>"A" & 'B'</b>` }, `Could not save the document: <b>"A" & 'B'</b>`],
    ["sidebar.optionsFor", { name: "a/b" }, "a/b options"],
    ["settings.licenses.version", { version: 2 }, "Version 2 · Local-first AI diagram editor for Windows and Linux."],
    ["cloud.defaultSuffix", undefined, " (Default)"],
    ["diagramLanguage.plantuml", undefined, "PlantUML"],
    ["no.such.key", undefined, "no.such.key"],
    ["no.such.plural", { count: 3 }, "no.such.plural"],
  ])("%s with %j gives %j", (key, values, text) => {
    expect(translate(key, values)).toBe(text);
  });
});

describe("a translator over several catalogues", () => {
  const catalogues = {
    en: {
      "item_zero": "nothing",
      "item_one": "{{count}} item",
      "item_other": "{{count}} items",
      "doc_one": "{{count}} doc",
      "doc_other": "{{count}} docs",
      "greeting": "Hello {{name}}",
      "farewell": "Goodbye",
    },
    fr: {
      "doc_one": "{{count}} doc (fr)",
      "doc_other": "{{count}} docs (fr)",
      "greeting": "Bonjour {{name}}",
      "farewell": "",
    },
    ar: {
      "doc_one": "{{count}} doc (ar)",
      "doc_other": "{{count}} docs (ar)",
    },
  };

  function translatorIn(language: string) {
    const translator = createTranslator(catalogues);
    translator.setLanguage(language);
    return translator;
  }

  it("starts in English", () => {
    expect(createTranslator(catalogues).translate("greeting", { name: "Ana" })).toBe("Hello Ana");
  });

  it.each([
    ["en", "item", { count: 0 }, "nothing"],
    ["en", "item", { count: 1 }, "1 item"],
    ["fr", "doc", { count: 0 }, "0 doc (fr)"],
    ["fr", "doc", { count: 2 }, "2 docs (fr)"],
    ["fr", "greeting", { name: "Ana" }, "Bonjour Ana"],
    ["fr", "farewell", undefined, "Goodbye"],
    ["fr", "item", { count: 5 }, "5 items"],
    ["ar", "doc", { count: 1 }, "1 doc (ar)"],
    ["ar", "doc", { count: 3 }, "3 docs"],
    ["ar", "doc", { count: 0 }, "0 docs"],
    ["xx", "doc", { count: 1 }, "1 doc"],
    ["xx", "greeting", { name: "Ana" }, "Hello Ana"],
    ["fr", "missing", undefined, "missing"],
  ])("in %s, %s with %j gives %j", (language, key, values, text) => {
    expect(translatorIn(language).translate(key, values)).toBe(text);
  });

  it("keeps placeholder names apart from lookup options", () => {
    const translator = createTranslator({ en: { "x": "{{lng}} / {{ns}}" } });
    expect(translator.translate("x", { lng: "fr", ns: "other" })).toBe("fr / other");
  });
});

describe("the page's catalogues", () => {
  const translator = createTranslator(CATALOGUES);
  it.each([
    ["fr", { count: 0 }, "0 projet"],
    ["fr", { count: 2 }, "2 projets"],
    ["ar", { count: 1 }, "1 مشروع"],
    ["ar", { count: 3 }, "3 projects"],
    ["ar", { count: 11 }, "11 projects"],
    ["ar", { count: 100 }, "عدد المشاريع: 100"],
    ["ja", { count: 1 }, "プロジェクト 1 件"],
    ["xx", { count: 2 }, "2 projects"],
  ])("sidebar.project in %s with %j gives %j", (code, values, text) => {
    translator.setLanguage(code);
    expect(translator.translate("sidebar.project", values)).toBe(text);
  });
});
