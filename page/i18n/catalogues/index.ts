/** The translation catalogues by interface language code. */

import en from "./en.json";

/** Flat texts under dotted keys; plural texts have keys ending in "_one" and "_other". */
export type Catalogue = Readonly<Record<string, string>>;

export const CATALOGUES: Readonly<Record<string, Catalogue>> = {
  en,
};
