import { errorText } from "../../foundations/bridge";
import type { DiagramLanguage } from "../../foundations/languages";
import { translate } from "../../i18n";

// The encoders (jsPDF above all) load on the first export, not at start.
const loadExports = () => import("../export");
type Exports = Awaited<ReturnType<typeof loadExports>>;
const lazy =
  (pick: (exports: Exports) => (svg: string) => Promise<void>) =>
  (svg: string): Promise<void> =>
    loadExports().then((exports) => pick(exports)(svg));

export type ImageFormat = "svg" | "png" | "jpg" | "pdf" | "gif";

export interface ImageExport {
  run: (svg: string) => Promise<void>;
  /** The notice shown with the failure's message as {{error}}. */
  errorKey: string;
}

export const IMAGE_EXPORTS: Readonly<Record<ImageFormat, ImageExport>> = {
  svg: { run: lazy((exports) => exports.exportSvg), errorKey: "app.exportSvgError" },
  png: { run: lazy((exports) => exports.exportPng), errorKey: "app.exportPngError" },
  jpg: { run: lazy((exports) => exports.exportJpg), errorKey: "app.exportJpgError" },
  pdf: { run: lazy((exports) => exports.exportPdf), errorKey: "app.exportPdfError" },
  gif: { run: lazy((exports) => exports.exportGif), errorKey: "app.exportGifError" },
};

type SetNotice = (notice: string | null) => void;

function settle(work: Promise<void>, errorKey: string, setNotice: SetNotice): Promise<void> {
  return work.then(
    () => setNotice(null),
    (reason: unknown) => setNotice(translate(errorKey, { error: errorText(reason) })),
  );
}

/** Exports the last rendered picture, or explains why it cannot yet. Cancelling counts as done. */
export function imageExport(
  format: ImageFormat,
  state: { canExport: boolean; lastSvg: string },
  setNotice: SetNotice,
  exports: Readonly<Record<ImageFormat, ImageExport>> = IMAGE_EXPORTS,
): Promise<void> {
  if (!state.canExport) {
    setNotice(translate("app.renderBeforeExport"));
    return Promise.resolve();
  }
  const { run, errorKey } = exports[format];
  // A failure that happens before the first await still becomes a notice.
  return settle(Promise.resolve().then(() => run(state.lastSvg)), errorKey, setNotice);
}

/** Exports the active document's text, unsaved edits included. */
export function sourceExport(
  document: { source: string; language: DiagramLanguage },
  setNotice: SetNotice,
  run: (source: string, language: DiagramLanguage) => Promise<void> = (source, language) =>
    loadExports().then((exports) => exports.exportSource(source, language)),
): Promise<void> {
  return settle(Promise.resolve().then(() => run(document.source, document.language)), "app.exportSourceError", setNotice);
}
