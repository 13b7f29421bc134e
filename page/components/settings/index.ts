/** The settings dialog, where every user-editable setting is changed and saved. */

export { SettingsDialog, type SettingsDialogProps } from "./SettingsDialog";
export { PAGE_VERSION } from "./aboutInfo";
