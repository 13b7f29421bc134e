/** The drawings behind the icon roles named by the toolbar's menu and button rows. */

import type { ReactNode } from "react";
import type { AppearanceTheme } from "../../foundations/settings";
import {
  DocumentIcon,
  FolderIcon,
  FrameIcon,
  MonitorIcon,
  MoonIcon,
  PictureIcon,
  SaveAsIcon,
  SaveIcon,
  SunIcon,
  VectorIcon,
} from "../icons";
import type { FileButtonIcon } from "./documentCommands";
import type { ExportIcon } from "./exportMenu";

export function fileButtonIcon(role: FileButtonIcon): ReactNode {
  switch (role) {
    case "open":
      return <FolderIcon />;
    case "save":
      return <SaveIcon />;
    case "saveAs":
      return <SaveAsIcon />;
  }
}

export function exportIcon(role: ExportIcon): ReactNode {
  switch (role) {
    case "document":
      return <DocumentIcon />;
    case "vector":
      return <VectorIcon />;
    case "picture":
      return <PictureIcon />;
    case "frame":
      return <FrameIcon />;
  }
}

export function appearanceIcon(theme: AppearanceTheme): ReactNode {
  switch (theme) {
    case "light":
      return <SunIcon />;
    case "dark":
      return <MoonIcon />;
    case "system":
      return <MonitorIcon />;
  }
}
