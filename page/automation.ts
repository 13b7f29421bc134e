/**
 * Under browser automation (end-to-end tests drive the real window), the page hands the test driver
 * its bridge and `translate` as `window.tessalineTest`. Nothing is exposed otherwise.
 */

import * as bridge from "./foundations/bridge";
import { translate } from "./i18n";

export interface AutomationHooks {
  readonly bridge: typeof bridge;
  readonly translate: typeof translate;
}

interface AutomationTarget {
  readonly navigator: { readonly webdriver?: boolean };
  tessalineTest?: AutomationHooks;
}

export function exposeForAutomation(target: AutomationTarget): void {
  if (target.navigator.webdriver !== true) return;
  target.tessalineTest = Object.freeze({ bridge: Object.freeze({ ...bridge }), translate });
}
