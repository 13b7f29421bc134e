/** What the toolbar's status area shows: a notice wins over the unsaved-changes mark. */

export type ToolbarStatus =
  | { readonly kind: "notice"; readonly text: string }
  | { readonly kind: "unsaved" }
  | { readonly kind: "none" };

export function toolbarStatus(notice: string | null, dirty: boolean): ToolbarStatus {
  if (notice !== null && notice !== "") return { kind: "notice", text: notice };
  return dirty ? { kind: "unsaved" } : { kind: "none" };
}
