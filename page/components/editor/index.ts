export { SourceEditor, type SourceEditorProps } from "./SourceEditor";
export { DiskChangeBanner } from "./DiskChangeBanner";
