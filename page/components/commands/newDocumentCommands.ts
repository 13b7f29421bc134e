/** New documents: from a language's sample or from a template, each named in the name dialog first. */

import { displayName, normaliseDocumentName, uniqueDocumentName } from "../../foundations/documents";
import { type DiagramLanguage, languageExtension } from "../../foundations/languages";
import { sampleSource } from "../../foundations/workspace";
import { languageName, translate } from "../../i18n";
import { addDocument, currentProjectId } from "./documentChanges";
import type { CommandPorts, CommandState } from "./ports";

/** A template as the gallery hands it over. */
export interface DocumentTemplate {
  readonly source: string;
  readonly name: string;
  readonly language: DiagramLanguage;
}

type NewDocumentPorts = Pick<CommandPorts, "showNameDialog" | "updateWorkspace" | "setNotice">;

function askForNewDocument(
  state: CommandState,
  ports: NewDocumentPorts,
  projectId: string,
  title: string,
  base: string,
  language: DiagramLanguage,
  source: string,
): void {
  // The offered name is unique when the dialog opens; what the user finally types is taken as it is.
  const offered = uniqueDocumentName(state.workspace, projectId, base, language);
  ports.showNameDialog({
    title,
    label: translate("common.documentName"),
    initialValue: displayName(offered),
    suffix: `.${languageExtension(language)}`,
    okLabel: translate("common.create"),
    onSubmit: (text) => {
      ports.updateWorkspace((current) =>
        addDocument(current, projectId, {
          name: normaliseDocumentName(text, language),
          source,
          language,
          dirty: false,
        }),
      );
      ports.setNotice(null);
    },
  });
}

/** A new sample document of `language`, in the given project or else the current one. */
export function newDocument(
  state: CommandState,
  ports: NewDocumentPorts,
  language: DiagramLanguage,
  projectId?: string,
): void {
  askForNewDocument(
    state,
    ports,
    projectId ?? currentProjectId(state.workspace),
    translate("dialog.newDocumentTitle", { language: languageName(language) }),
    translate("common.untitled"),
    language,
    sampleSource(language),
  );
}

/** A new document in the current project holding the template's text. */
export function newDocumentFromTemplate(
  state: CommandState,
  ports: NewDocumentPorts,
  template: DocumentTemplate,
): void {
  askForNewDocument(
    state,
    ports,
    currentProjectId(state.workspace),
    translate("dialog.newDocumentFromTemplateTitle", { name: template.name }),
    template.name,
    template.language,
    template.source,
  );
}
