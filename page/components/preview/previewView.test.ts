import { describe, expect, it } from "vitest";
import {
  applyViewAction,
  contentTransform,
  fitScale,
  INITIAL_VIEW,
  scalePercent,
  showNaturalSize,
  type PreviewView,
  type StageSize,
  type ViewAction,
} from "./previewView";

const stage: StageSize = { width: 1000, height: 700 };
const picture = (natW: number, natH: number, changes: Partial<PreviewView> = {}): PreviewView => ({
  ...INITIAL_VIEW,
  natW,
  natH,
  ...changes,
});
/** The point of the picture, in its own pixels, that is drawn at a stage point. */
const pictureAt = (view: PreviewView, x: number, y: number) => ({ x: (x - view.tx) / view.scale, y: (y - view.ty) / view.scale });

describe("fitting", () => {
  it.each([
    { name: "a 400 × 100 diagram is enlarged at most twofold, centred", w: 400, h: 100, scale: 2, tx: 100, ty: 250 },
    { name: "a wide diagram is bounded by the stage width less the margins", w: 2000, h: 1000, scale: 0.468, tx: 32, ty: 116 },
    { name: "a tall diagram is bounded by the stage height less the margins", w: 100, h: 6360, scale: 0.1, tx: 495, ty: 32 },
    { name: "a huge diagram stops at 5 %", w: 100000, h: 10, scale: 0.05, tx: -2000, ty: 349.75 },
  ])("$name", ({ w, h, scale, tx, ty }) => {
    const fitted = applyViewAction(picture(w, h, { scale: 3, fitted: false }), stage, { type: "fit" });
    expect(fitted.scale).toBeCloseTo(scale, 10);
    expect(fitted.tx).toBeCloseTo(tx, 10);
    expect(fitted.ty).toBeCloseTo(ty, 10);
    expect(fitted.fitted).toBe(true);
  });

  it("shows 200 % for the 400 × 100 diagram", () => {
    const fitted = applyViewAction(picture(400, 100), stage, { type: "fit" });
    expect(`${scalePercent(fitted.scale)}%`).toBe("200%");
    expect(contentTransform(fitted)).toBe("translate(100px, 250px) scale(2)");
  });

  it.each([
    { name: "no picture", view: picture(0, 0), size: stage },
    { name: "a stage not laid out", view: picture(400, 100), size: { width: 0, height: 0 } },
  ])("is at actual size with $name", ({ view, size }) => {
    expect(fitScale(view, size)).toBe(1);
  });
});

describe("zooming", () => {
  const start = picture(800, 600, { scale: 0.5, tx: 100, ty: 50, fitted: true });

  it.each<{ name: string; action: ViewAction; scale: number }>([
    { name: "a step in", action: { type: "zoomBy", factor: 1.25 }, scale: 0.625 },
    { name: "a step out", action: { type: "zoomBy", factor: 0.8 }, scale: 0.4 },
    { name: "far out stops at 5 %", action: { type: "zoomBy", factor: 0.001 }, scale: 0.05 },
    { name: "far in stops at 1600 %", action: { type: "zoomTo", scale: 40 }, scale: 16 },
    { name: "actual size", action: { type: "zoomTo", scale: 1 }, scale: 1 },
  ])("$name gives scale $scale and leaves the fit", ({ action, scale }) => {
    const zoomed = applyViewAction(start, stage, action);
    expect(zoomed.scale).toBeCloseTo(scale, 10);
    expect(zoomed.fitted).toBe(false);
  });

  it.each([
    { name: "the pointer", point: { x: 260, y: 120 }, x: 260, y: 120 },
    { name: "the stage centre when no point is given", point: undefined, x: 500, y: 350 },
  ])("keeps the picture under $name in place", ({ point, x, y }) => {
    const before = pictureAt(start, x, y);
    const zoomed = applyViewAction(start, stage, { type: "zoomBy", factor: 1.6, point });
    const after = pictureAt(zoomed, x, y);
    expect(after.x).toBeCloseTo(before.x, 10);
    expect(after.y).toBeCloseTo(before.y, 10);
  });
});

describe("panning", () => {
  const start = picture(800, 600, { scale: 1, tx: 100, ty: 50 });

  it.each([
    { name: "moves freely inside the bounds", dx: 30, dy: -20, tx: 130, ty: 30 },
    { name: "far left leaves 48 px in view", dx: -5000, dy: 0, tx: 48 - 800, ty: 50 },
    { name: "far right leaves 48 px in view", dx: 5000, dy: 0, tx: 1000 - 48, ty: 50 },
    { name: "far up leaves 48 px in view", dx: 0, dy: -5000, tx: 100, ty: 48 - 600 },
    { name: "far down leaves 48 px in view", dx: 0, dy: 5000, tx: 100, ty: 700 - 48 },
  ])("$name", ({ dx, dy, tx, ty }) => {
    const panned = applyViewAction(start, stage, { type: "pan", dx, dy });
    expect([panned.tx, panned.ty]).toEqual([tx, ty]);
    expect(panned.fitted).toBe(false);
  });

  it("keeps a picture smaller than 48 px wholly in view", () => {
    const tiny = picture(20, 10, { scale: 1 });
    const panned = applyViewAction(tiny, stage, { type: "pan", dx: 5000, dy: -5000 });
    expect([panned.tx, panned.ty]).toEqual([980, 0]);
  });
});

describe("double-click toggle", () => {
  const pointer = { x: 300, y: 200 };
  const fitted = applyViewAction(picture(400, 100), stage, { type: "fit" });

  it("goes from the fit to actual size around the pointer, then back to the fit", () => {
    const actual = applyViewAction(fitted, stage, { type: "toggle", point: pointer });
    expect(actual.scale).toBe(1);
    expect(pictureAt(actual, pointer.x, pointer.y)).toEqual(pictureAt(fitted, pointer.x, pointer.y));
    expect(applyViewAction(actual, stage, { type: "toggle", point: pointer })).toEqual(fitted);
  });

  it.each([
    { name: "within 0.01 of the fit counts as the fit", scale: 1.995, expected: 1 },
    { name: "further away fits", scale: 1.98, expected: 2 },
  ])("$name", ({ scale, expected }) => {
    const near = { ...fitted, scale, fitted: false };
    expect(applyViewAction(near, stage, { type: "toggle", point: pointer }).scale).toBe(expected);
  });

  it("zooms to 200 % when the fit is itself actual size", () => {
    // 936 px wide in a 1000 px stage fits at 1.
    const atOne = applyViewAction(picture(936, 300), stage, { type: "fit" });
    expect(atOne.scale).toBe(1);
    expect(applyViewAction(atOne, stage, { type: "toggle", point: pointer }).scale).toBe(2);
  });
});

describe("stage resize and new pictures", () => {
  const bigger: StageSize = { width: 1600, height: 900 };

  it.each([
    { name: "a fitted view fits the new stage", view: picture(400, 300, { fitted: true }), scale: 2, tx: 400 },
    { name: "a zoomed view keeps its zoom and position", view: picture(400, 300, { scale: 3, tx: 10, fitted: false }), scale: 3, tx: 10 },
  ])("$name", ({ view, scale, tx }) => {
    const resized = applyViewAction(view, bigger, { type: "resize" });
    expect([resized.scale, resized.tx]).toEqual([scale, tx]);
  });

  it.each([
    { name: "follows the fit while fitted", view: picture(100, 100, { fitted: true }), refit: false, scale: 2 },
    { name: "fits when a refit is due, even after zooming", view: picture(100, 100, { scale: 3, fitted: false }), refit: true, scale: 2 },
    { name: "keeps the user's zoom otherwise", view: picture(100, 100, { scale: 3, fitted: false }), refit: false, scale: 3 },
  ])("a new picture $name", ({ view, refit, scale }) => {
    const shown = showNaturalSize(view, stage, 400, 100, refit);
    expect([shown.natW, shown.natH, shown.scale]).toEqual([400, 100, scale]);
  });
});
