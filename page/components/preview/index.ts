export { buildRenderOptions } from "./renderOptions";
export { DiagramPreview, type DiagramPreviewProps } from "./DiagramPreview";
export { LargePreview, type LargePreviewProps } from "./LargePreview";
export type { PreviewRenderer } from "./usePreviewRender";
export { PausedRender } from "./PausedRender";
