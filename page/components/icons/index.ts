/** The icon set: 16 px line drawings in the current text colour. */

export { IconFrame, type IconComponent, type IconProps } from "./IconFrame";
export { D2Icon, GraphvizIcon, LANGUAGE_ICONS, LanguageIcon, MermaidIcon, PlantUmlIcon } from "./languageIcons";
export {
  DocumentIcon,
  ExportIcon,
  FolderIcon,
  FrameIcon,
  PictureIcon,
  SaveAsIcon,
  SaveIcon,
  VectorIcon,
} from "./fileIcons";
export { CloudIcon, GridIcon, RenderIcon, SettingsIcon } from "./commandIcons";
export { MonitorIcon, MoonIcon, PaletteIcon, SunIcon, SwatchIcon } from "./appearanceIcons";
export { CheckIcon, ChevronDownIcon, DiagramMarkIcon, MoreIcon, PlusIcon } from "./menuIcons";
