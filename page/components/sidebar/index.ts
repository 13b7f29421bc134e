/** The sidebar: the workspace's projects and documents, their search and their menus. */

export { Sidebar, type SidebarProps } from "./Sidebar";
export type { SidebarCommands } from "./sidebarCommands";
