import { translate } from "../../i18n";
import { DiagramMarkIcon } from "../icons";
import { TEMPLATES, templateChoice, type TemplateChoice } from "./templates";
import "./TemplateGallery.css";

export interface TemplateGalleryProps {
  /** Closes the gallery. */
  readonly onClose: () => void;
  /** Starts a new document from the chosen template. */
  readonly onUse: (choice: TemplateChoice) => void;
}

/** The side panel listing the ready-made diagrams; choosing one hands its source, name and language on. */
export function TemplateGallery({ onClose, onUse }: TemplateGalleryProps) {
  return (
    <section className="template-gallery" aria-label={translate("templates.ariaLabel")}>
      <header className="template-gallery-header">
        <div className="template-gallery-heading">
          <h2 className="template-gallery-title">{translate("templates.title")}</h2>
          <p className="template-gallery-subtitle">{translate("templates.subtitle")}</p>
        </div>
        <button
          type="button"
          className="template-gallery-close"
          aria-label={translate("templates.close")}
          title={translate("common.close")}
          onClick={onClose}
        >
          ✕
        </button>
      </header>
      <ul className="template-gallery-list">
        {TEMPLATES.map((template) => (
          <li key={template.id}>
            <button
              type="button"
              className="template-card"
              data-template-id={template.id}
              onClick={() => onUse(templateChoice(template))}
            >
              <span className="template-card-mark">
                <DiagramMarkIcon />
              </span>
              <span className="template-card-text">
                <strong className="template-card-name">{template.name}</strong>
                <span className="template-card-meta">
                  {translate(`diagramLanguage.${template.language}`)} · {template.category}
                </span>
              </span>
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
