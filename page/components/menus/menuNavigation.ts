/**
 * Which item of a menu holds the keyboard focus: where it starts when the menu opens and where the
 * arrow keys move it. Disabled items are never focused.
 */

export interface NavigableItem {
  readonly checked?: boolean;
  readonly disabled?: boolean;
}

/** No item can take the focus. */
export const NO_ITEM = -1;

function isEnabled(item: NavigableItem | undefined): boolean {
  return item !== undefined && item.disabled !== true;
}

/** The checked item among the enabled ones, else the first enabled item. */
export function initialFocusIndex(items: readonly NavigableItem[]): number {
  const checked = items.findIndex((item) => isEnabled(item) && item.checked === true);
  return checked !== NO_ITEM ? checked : items.findIndex(isEnabled);
}

/**
 * The next enabled item after `from` in the direction of `step` (1 down, -1 up), wrapping around at
 * the ends. From no item (NO_ITEM), down starts at the top and up at the bottom.
 */
export function nextFocusIndex(items: readonly NavigableItem[], from: number, step: 1 | -1): number {
  const count = items.length;
  const start = from === NO_ITEM ? (step === 1 ? -1 : count) : from;
  for (let moved = 1; moved <= count; moved += 1) {
    const index = (((start + step * moved) % count) + count) % count;
    if (isEnabled(items[index])) return index;
  }
  return NO_ITEM;
}
