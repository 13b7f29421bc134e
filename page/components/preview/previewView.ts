/**
 * The zoom and position of the large preview's content on its stage, and every operation on them.
 * Each operation returns a new view that already keeps part of the content in sight.
 */

export interface PreviewView {
  readonly scale: number;
  /** Translation of the content's top-left corner, in stage pixels. */
  readonly tx: number;
  readonly ty: number;
  /** Natural size of the shown SVG; 0 while none is shown. */
  readonly natW: number;
  readonly natH: number;
  /** The view follows the fit until the user zooms or pans. */
  readonly fitted: boolean;
}

/** Inner size of the stage; zero while it is not laid out. */
export interface StageSize {
  readonly width: number;
  readonly height: number;
}

export interface StagePoint {
  readonly x: number;
  readonly y: number;
}

export const MIN_SCALE = 0.05;
export const MAX_ZOOM_SCALE = 16;
export const MAX_FIT_SCALE = 2;
export const FIT_MARGIN = 32;
export const VISIBLE_REST = 48;
export const ZOOM_IN_STEP = 1.25;
export const ZOOM_OUT_STEP = 0.8;
export const TOGGLE_TOLERANCE = 0.01;

export const INITIAL_VIEW: PreviewView = Object.freeze({ scale: 1, tx: 0, ty: 0, natW: 0, natH: 0, fitted: true });

export type ViewAction =
  | { readonly type: "fit" }
  | { readonly type: "zoomTo"; readonly scale: number; readonly point?: StagePoint }
  | { readonly type: "zoomBy"; readonly factor: number; readonly point?: StagePoint }
  | { readonly type: "pan"; readonly dx: number; readonly dy: number }
  | { readonly type: "toggle"; readonly point: StagePoint }
  /** The stage changed size: fit again when fitted, else keep the view in bounds. */
  | { readonly type: "resize" };

const clamp = (value: number, low: number, high: number): number => Math.min(Math.max(value, low), high);

function hasStage(stage: StageSize): boolean {
  return stage.width > 0 && stage.height > 0;
}

function clampAxis(offset: number, drawn: number, available: number): number {
  const rest = Math.min(VISIBLE_REST, drawn);
  return clamp(offset, rest - drawn, available - rest);
}

/** Keeps at least 48 px of the content (all of it, when smaller) inside the stage. */
export function keepInView(view: PreviewView, stage: StageSize): PreviewView {
  return {
    ...view,
    tx: clampAxis(view.tx, view.natW * view.scale, stage.width),
    ty: clampAxis(view.ty, view.natH * view.scale, stage.height),
  };
}

/** The scale at which the content fits inside the stage's margins; never above twofold. */
export function fitScale(view: PreviewView, stage: StageSize): number {
  if (!hasStage(stage) || view.natW <= 0 || view.natH <= 0) return 1;
  const scale = Math.min((stage.width - 2 * FIT_MARGIN) / view.natW, (stage.height - 2 * FIT_MARGIN) / view.natH);
  return clamp(scale, MIN_SCALE, MAX_FIT_SCALE);
}

export function fitView(view: PreviewView, stage: StageSize): PreviewView {
  const scale = fitScale(view, stage);
  return keepInView(
    {
      ...view,
      scale,
      tx: (stage.width - view.natW * scale) / 2,
      ty: (stage.height - view.natH * scale) / 2,
      fitted: true,
    },
    stage,
  );
}

function stageCentre(stage: StageSize): StagePoint {
  return { x: stage.width / 2, y: stage.height / 2 };
}

/** Zooms so that the point of the stage under `point` (its centre by default) stays under it. */
export function zoomTo(view: PreviewView, stage: StageSize, target: number, point = stageCentre(stage)): PreviewView {
  const scale = clamp(target, MIN_SCALE, MAX_ZOOM_SCALE);
  const ratio = scale / view.scale;
  return keepInView(
    {
      ...view,
      scale,
      tx: point.x - (point.x - view.tx) * ratio,
      ty: point.y - (point.y - view.ty) * ratio,
      fitted: false,
    },
    stage,
  );
}

export function panBy(view: PreviewView, stage: StageSize, dx: number, dy: number): PreviewView {
  return keepInView({ ...view, tx: view.tx + dx, ty: view.ty + dy, fitted: false }, stage);
}

const near = (a: number, b: number): boolean => Math.abs(a - b) <= TOGGLE_TOLERANCE + Number.EPSILON;

/** At the fit: actual size (or twofold when the fit is itself actual size). Anywhere else: the fit. */
export function toggleAt(view: PreviewView, stage: StageSize, point: StagePoint): PreviewView {
  const fit = fitScale(view, stage);
  if (!near(view.scale, fit)) return fitView(view, stage);
  return zoomTo(view, stage, near(fit, 1) ? 2 : 1, point);
}

export function applyViewAction(view: PreviewView, stage: StageSize, action: ViewAction): PreviewView {
  switch (action.type) {
    case "fit":
      return fitView(view, stage);
    case "zoomTo":
      return zoomTo(view, stage, action.scale, action.point);
    case "zoomBy":
      return zoomTo(view, stage, view.scale * action.factor, action.point);
    case "pan":
      return panBy(view, stage, action.dx, action.dy);
    case "toggle":
      return toggleAt(view, stage, action.point);
    case "resize":
      return view.fitted ? fitView(view, stage) : keepInView(view, stage);
  }
}

/** A newly measured picture: fitted when asked to refit or still following the fit, else kept as it was. */
export function showNaturalSize(
  view: PreviewView,
  stage: StageSize,
  natW: number,
  natH: number,
  refit: boolean,
): PreviewView {
  const measured = { ...view, natW, natH };
  return refit || view.fitted ? fitView(measured, stage) : keepInView(measured, stage);
}

/** The scale as the whole percentage the controls show. */
export function scalePercent(scale: number): number {
  return Math.round(scale * 100);
}

/** Translation, then scaling about the content's top-left corner. */
export function contentTransform(view: PreviewView): string {
  return `translate(${view.tx}px, ${view.ty}px) scale(${view.scale})`;
}
