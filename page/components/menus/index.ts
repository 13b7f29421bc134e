/** Flyout menus shared by the toolbar and the sidebar: the list, its trigger button and the context menu. */

export { ContextMenu, type ContextMenuProps } from "./ContextMenu";
export { FlyoutButton, type FlyoutAnchor, type FlyoutButtonProps } from "./FlyoutButton";
export type { FlyoutDismissReason, FlyoutItem } from "./flyoutItem";
export { FlyoutMenu, type FlyoutMenuProps } from "./FlyoutMenu";
export {
  ASSUMED_MENU_HEIGHT,
  type AnchorRect,
  type MenuAlign,
  type MenuPosition,
  placeMenu,
  pointAnchor,
  type WindowSize,
} from "./menuPlacement";
