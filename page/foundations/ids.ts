/**
 * Record identifiers: the kind, "-", the time in base 36, "-", and a counter in base 36. The counter
 * lives as long as the page and is shared by every kind, so two identifiers made in the same
 * millisecond still differ.
 */

let counter = 0;

export function makeId(prefix: string): string {
  counter += 1;
  return `${prefix}-${Date.now().toString(36)}-${counter.toString(36)}`;
}
