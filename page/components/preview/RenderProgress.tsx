import { useEffect, useState } from "react";
import { languageLabel } from "../../foundations/languages";
import { translate } from "../../i18n";
import type { PendingRender } from "./usePreviewRender";

/** A render shorter than this shows no sign at all, so fast diagrams never flicker. */
export const PROGRESS_DELAY_MS = 400;

/** What the sign says, or nothing yet: the engine loading, else the time the newer picture has taken. */
export function progressText(pending: PendingRender | null, now: number): string | null {
  if (pending === null) return null;
  const elapsed = now - pending.since;
  if (elapsed < PROGRESS_DELAY_MS) return null;
  if (pending.loadingEngine) return translate("preview.loadingEngine", { engine: languageLabel(pending.language) });
  return translate("preview.updating", { seconds: Math.floor(elapsed / 1000) });
}

/** The sign over the preview while a newer picture is on its way; the last one stays visible beneath. */
export function RenderProgress({ pending }: { readonly pending: PendingRender | null }) {
  const [now, setNow] = useState(() => performance.now());
  useEffect(() => {
    if (pending === null) return undefined;
    setNow(performance.now());
    const first = setTimeout(() => setNow(performance.now()), PROGRESS_DELAY_MS);
    const ticks = setInterval(() => setNow(performance.now()), 1000);
    return () => {
      clearTimeout(first);
      clearInterval(ticks);
    };
  }, [pending]);

  const text = progressText(pending, now);
  if (text === null) return null;
  return (
    <div className="render-progress" role="status">
      <span className="render-progress-spinner" aria-hidden="true" />
      <span className="render-progress-text">{text}</span>
    </div>
  );
}
