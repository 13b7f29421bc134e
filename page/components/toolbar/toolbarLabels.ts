/** Narrow windows show the toolbar's icons without their text labels. */

/** The widest window, in CSS pixels, whose toolbar hides its labels. */
export const LABELS_HIDDEN_UP_TO_WIDTH = 1180;

export function showsToolbarLabels(windowWidth: number): boolean {
  return windowWidth > LABELS_HIDDEN_UP_TO_WIDTH;
}
