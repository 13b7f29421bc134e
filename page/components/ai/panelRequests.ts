/** Runs the request of a tab and turns its outcome into a change of the panel state. */

import { askAboutDiagram, fixDiagram, generateDiagram } from "../../ai";
import type { DiagramLanguage } from "../../foundations/languages";
import type { AppSettings } from "../../foundations/settings";
import { answerReceived, proposalReceived, requestEnded, type AiTab, type PanelChange } from "./panelState";

/** The three actions, replaceable so that tests need no language-model server. */
export interface AiActions {
  readonly generate: (settings: AppSettings, language: DiagramLanguage, description: string) => Promise<string>;
  readonly fix: (
    settings: AppSettings,
    language: DiagramLanguage,
    source: string,
    renderError: string | null,
    intent: string,
  ) => Promise<string>;
  readonly ask: (settings: AppSettings, language: DiagramLanguage, source: string, question: string) => Promise<string | null>;
}

export const DEFAULT_AI_ACTIONS: AiActions = {
  generate: (settings, language, description) => generateDiagram(settings, language, description),
  fix: (settings, language, source, renderError, intent) => fixDiagram(settings, language, source, renderError, intent),
  ask: (settings, language, source, question) => askAboutDiagram(settings, language, source, question),
};

/** What a request is made of, taken when it starts. */
export interface RequestInputs {
  readonly settings: AppSettings;
  readonly language: DiagramLanguage;
  readonly source: string;
  readonly renderError: string | null;
  readonly input: string;
}

/** The change to make when the tab's request succeeds; rejects with the action's failure. */
export async function runTabRequest(tab: AiTab, inputs: RequestInputs, actions: AiActions): Promise<PanelChange> {
  const { settings, language, source, renderError, input } = inputs;
  switch (tab) {
    case "generate": {
      const proposal = await actions.generate(settings, language, input);
      return (state) => proposalReceived(state, proposal);
    }
    case "fix": {
      const proposal = await actions.fix(settings, language, source, renderError, input);
      return (state) => proposalReceived(state, proposal);
    }
    case "ask": {
      const answer = await actions.ask(settings, language, source, input);
      return (state) => (answer === null ? requestEnded(state) : answerReceived(state, input, answer));
    }
  }
}
