/** Reading fields out of JSON values that may have any shape. */

type Key = string | number;

/** The value at a path of object members and list positions; undefined where the path breaks. */
export function valueAt(value: unknown, ...path: readonly Key[]): unknown {
  let current = value;
  for (const key of path) {
    if (typeof key === "number" ? !Array.isArray(current) : typeof current !== "object" || current === null) {
      return undefined;
    }
    current = (current as Record<Key, unknown>)[key];
  }
  return current;
}

/** The string at a path; empty when there is none or it is not a string. */
export function textAt(value: unknown, ...path: readonly Key[]): string {
  const found = valueAt(value, ...path);
  return typeof found === "string" ? found : "";
}

/** The list at a path; empty when there is none or it is not a list. */
export function listAt(value: unknown, ...path: readonly Key[]): readonly unknown[] {
  const found = valueAt(value, ...path);
  return Array.isArray(found) ? found : [];
}

/** The parsed line, or undefined when it is not JSON. */
export function parseJsonLine(line: string): unknown {
  try {
    return JSON.parse(line) as unknown;
  } catch {
    return undefined;
  }
}

/** The non-empty strings under `name` of the entries of a list, in list order. */
export function namesIn(entries: readonly unknown[], name: string): string[] {
  return entries.map((entry) => textAt(entry, name)).filter((text) => text !== "");
}
