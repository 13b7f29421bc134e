import type { DiagramLanguage } from "../../../foundations/languages";
import { DiagramCore } from "../diagramCore";
import type { DiagramCoreEvent } from "../events";
import type { RenderLimits } from "../limits";
import { FakeEngine } from "./fakeEngine";

/**
 * A core with fake engines registered for the given languages. `engines` holds the engine each
 * factory made last; `created` counts factory calls.
 */
export function coreWithFakeEngines(
  languages: readonly DiagramLanguage[] = ["mermaid", "d2"],
  limits: Partial<RenderLimits> = {},
) {
  const events: DiagramCoreEvent[] = [];
  const engines = new Map<DiagramLanguage, FakeEngine>();
  const created = new Map<DiagramLanguage, number>();
  const core = new DiagramCore({ limits, onEvent: (event) => events.push(event) });
  const factoryFor = (language: DiagramLanguage) => () => {
    const engine = new FakeEngine(language);
    engines.set(language, engine);
    created.set(language, (created.get(language) ?? 0) + 1);
    return engine;
  };
  for (const language of languages) core.register(language, factoryFor(language));
  /** The engine of a language, created now if it does not exist yet. */
  const engine = (language: DiagramLanguage): FakeEngine => core.engine(language) as FakeEngine;
  return { core, events, engines, created, engine, factoryFor };
}
