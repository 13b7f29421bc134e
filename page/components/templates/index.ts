/** The ready-made diagrams and the gallery that offers them. */

export { TemplateGallery, type TemplateGalleryProps } from "./TemplateGallery";
export { TEMPLATES, templateChoice, type DiagramTemplate, type TemplateChoice } from "./templates";
