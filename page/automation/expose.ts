/**
 * Under browser automation (end-to-end tests drive the real window), the page hands the test driver
 * its bridge, `translate`, Diagram Core and the stores as `window.tessalineTest`. Nothing is exposed otherwise; the
 * test kits are separate chunks that load only when a test asks for them.
 */

import type { DiagramLanguage } from "../foundations/languages";
import * as bridge from "../foundations/bridge";
import { translate } from "../i18n";
import { sharedDiagramCore } from "../core/sharedCore";
import type { RenderOptions } from "../core/contract";
import type { RenderStats } from "../core/remote/remoteDiagramCore";
import { sanitizeSvg } from "../core/svg";
import { renderForTest, type TestRenderAnswer } from "./renderForTest";
import * as settingsStore from "../foundations/settings";
import * as workspaceStore from "../foundations/workspace";
import { applyUiLanguage, currentUiLanguage } from "../i18n";
import type { ApplicationStart } from "../components/appStartup";

export interface AutomationHooks {
  readonly bridge: typeof bridge;
  readonly translate: typeof translate;
  readonly renderDiagram: (language: DiagramLanguage, source: string, options?: RenderOptions) => Promise<TestRenderAnswer>;
  /** Renders asked for by this page and renders started by an engine in the render host, so far. */
  readonly renderStats: () => RenderStats;
  /** The SVG of the newest picture the render host drew, for reading the text of a picture shown as a bitmap. */
  readonly lastRenderedSvg: () => string;
  readonly sanitizeSvg: typeof sanitizeSvg;
  readonly loadSvgTestKit: () => Promise<unknown>;
  readonly loadBenchKit: () => Promise<unknown>;
  /** The export pipeline, to drive it with pictures no diagram gives. */
  readonly loadExportKit: () => Promise<unknown>;
  readonly settingsStore: typeof settingsStore;
  readonly workspaceStore: typeof workspaceStore;
  readonly applyUiLanguage: typeof applyUiLanguage;
  readonly currentUiLanguage: typeof currentUiLanguage;
  /** How the page started: stored settings and workspace, and the settings with their keys. */
  readonly start: ApplicationStart | undefined;
}

interface AutomationTarget {
  readonly navigator: { readonly webdriver?: boolean };
  tessalineTest?: AutomationHooks;
}

export function exposeForAutomation(target: AutomationTarget, start?: ApplicationStart): void {
  if (target.navigator.webdriver !== true) return;
  target.tessalineTest = Object.freeze({
    bridge: Object.freeze({ ...bridge }),
    translate,
    renderDiagram: (language: DiagramLanguage, source: string, options?: RenderOptions) =>
      renderForTest(sharedDiagramCore(), language, source, options),
    renderStats: () => sharedDiagramCore().stats(),
    lastRenderedSvg: () => sharedDiagramCore().newestPicture(),
    sanitizeSvg,
    loadSvgTestKit: () => import("./svgTestKit"),
    loadBenchKit: () => import("./benchKit"),
    loadExportKit: () => import("../components/export"),
    settingsStore: Object.freeze({ ...settingsStore }),
    workspaceStore: Object.freeze({ ...workspaceStore }),
    applyUiLanguage,
    currentUiLanguage,
    start,
  });
}
