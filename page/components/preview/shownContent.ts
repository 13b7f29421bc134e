/** What the large preview shows: the last picture or error the shell reported. */

export interface ShownContent {
  readonly svg: string;
  /** Empty when the render succeeded. */
  readonly error: string;
}

/**
 * The content after the shell reports `svg` and `error`. Both empty means a render is under way, and
 * the previous content stays.
 */
export function nextShownContent(previous: ShownContent, svg: string, error: string | null | undefined): ShownContent {
  const errorText = error ?? "";
  if (svg === "" && errorText === "") return previous;
  if (svg === previous.svg && errorText === previous.error) return previous;
  return { svg, error: errorText };
}
