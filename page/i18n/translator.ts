/**
 * Text lookup over a set of catalogues: CLDR plurals through `count`, "{{name}}" placeholders inserted
 * unescaped, and fallback to English, then to the key itself. Empty texts count as missing.
 */

import { createInstance, type i18n } from "i18next";
import type { Catalogue } from "./catalogues";
import { FALLBACK_UI_LANGUAGE } from "./uiLanguages";

export type TranslationValues = Readonly<Record<string, unknown>>;

export interface Translator {
  readonly translate: (key: string, values?: TranslationValues) => string;
  /** Switches lookups to another language code; codes without a catalogue answer in English. */
  readonly setLanguage: (code: string) => void;
  readonly language: () => string;
}

const NAMESPACE = "translation";

function createCatalogueInstance(catalogues: Readonly<Record<string, Catalogue>>): i18n {
  const instance = createInstance();
  void instance.init({
    initAsync: false,
    lng: FALLBACK_UI_LANGUAGE,
    fallbackLng: FALLBACK_UI_LANGUAGE,
    resources: Object.fromEntries(
      Object.entries(catalogues).map(([code, catalogue]) => [code, { [NAMESPACE]: catalogue }]),
    ),
    ns: [NAMESPACE],
    defaultNS: NAMESPACE,
    // Keys are flat dotted texts, looked up whole.
    keySeparator: false,
    nsSeparator: false,
    returnNull: false,
    returnEmptyString: false,
    // Texts are shown as plain text, never as markup.
    interpolation: { escapeValue: false },
  });
  return instance;
}

/**
 * Values go in as `replace` so that no placeholder name is mistaken for a lookup option; a numeric
 * `count` also selects the plural form.
 */
function lookupOptions(values: TranslationValues | undefined): Record<string, unknown> | undefined {
  if (values === undefined) return undefined;
  const count = values["count"];
  return typeof count === "number" ? { replace: values, count } : { replace: values };
}

export function createTranslator(catalogues: Readonly<Record<string, Catalogue>>): Translator {
  const instance = createCatalogueInstance(catalogues);
  return {
    translate: (key, values) => String(instance.t(key, lookupOptions(values))),
    setLanguage: (code) => {
      void instance.changeLanguage(code);
    },
    language: () => instance.language,
  };
}
