import type { ReactNode } from "react";

/** One entry of a flyout menu. */
export interface FlyoutItem {
  readonly id: string;
  readonly label: string;
  readonly icon?: ReactNode;
  /** The current choice of a selection menu. */
  readonly checked?: boolean;
  /** An action that removes or discards something; shown in a warning colour. */
  readonly destructive?: boolean;
  readonly disabled?: boolean;
  readonly onSelect: () => void;
}

/** Why an open menu asks to be closed from inside. */
export type FlyoutDismissReason = "select" | "escape" | "tab";
