import type { KeyboardEvent } from "react";

/** Enter pressed for the field itself; while an input method composes text, Enter belongs to it. */
export function isFieldEnter(event: KeyboardEvent<HTMLInputElement>): boolean {
  return event.key === "Enter" && !event.nativeEvent.isComposing;
}
