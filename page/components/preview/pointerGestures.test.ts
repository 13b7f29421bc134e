import { describe, expect, it } from "vitest";
import { PointerGestures } from "./pointerGestures";

const at = (x: number, y: number) => ({ x, y });

describe("one pointer", () => {
  it.each([
    { name: "2 px stays a click", moves: [at(101, 101)], pans: [], swallows: false },
    { name: "moving back and forth under 3 px stays a click", moves: [at(102, 100), at(99, 101), at(100, 102)], pans: [], swallows: false },
    { name: "3 px in sum starts a drag", moves: [at(102, 101)], pans: [[2, 1]], swallows: true },
    {
      name: "a 10 px drag pans by every move from the last recorded position",
      moves: [at(101, 100), at(106, 100), at(110, 100)],
      pans: [[6, 0], [4, 0]],
      swallows: true,
    },
    { name: "once moving, even a 1 px move pans", moves: [at(100, 105), at(100, 106)], pans: [[0, 5], [0, 1]], swallows: true },
  ])("$name", ({ moves, pans, swallows }) => {
    const gestures = new PointerGestures();
    gestures.press(1, at(100, 100));
    const actions = moves.map((point) => gestures.move(1, point)).filter((action) => action !== undefined);
    expect(actions).toEqual(pans.map(([dx, dy]) => ({ type: "pan", dx, dy })));
    gestures.release(1);
    expect(gestures.takeClickSwallow()).toBe(swallows);
  });

  it("swallows only the one click that ends a drag, and a new press starts unmoved", () => {
    const gestures = new PointerGestures();
    gestures.press(1, at(0, 0));
    gestures.move(1, at(10, 0));
    gestures.release(1);
    expect([gestures.takeClickSwallow(), gestures.takeClickSwallow()]).toEqual([true, false]);

    gestures.press(1, at(0, 0));
    gestures.move(1, at(10, 0));
    gestures.release(1);
    gestures.press(2, at(50, 50));
    gestures.release(2);
    expect(gestures.takeClickSwallow()).toBe(false);
  });

  it("ignores pointers it does not track", () => {
    const gestures = new PointerGestures();
    gestures.press(1, at(0, 0));
    expect(gestures.move(7, at(50, 50))).toBeUndefined();
    gestures.release(1);
    expect(gestures.move(1, at(50, 50))).toBeUndefined();
    expect(gestures.active).toBe(false);
  });
});

describe("two pointers", () => {
  it("pinch apart zooms in around the midpoint by the ratio of the distances", () => {
    const gestures = new PointerGestures();
    gestures.press(1, at(100, 100));
    gestures.press(2, at(200, 100));
    expect(gestures.move(2, at(300, 100))).toEqual({ type: "zoomBy", factor: 2, point: at(200, 100) });
    expect(gestures.move(1, at(200, 100))).toEqual({ type: "zoomBy", factor: 0.5, point: at(250, 100) });
    gestures.release(1);
    gestures.release(2);
    expect(gestures.takeClickSwallow()).toBe(true);
  });

  it("does not divide by a remembered distance of zero", () => {
    const gestures = new PointerGestures();
    gestures.press(1, at(100, 100));
    gestures.press(2, at(100, 100));
    expect(gestures.move(2, at(150, 100))).toBeUndefined();
    expect(gestures.move(2, at(200, 100))).toEqual({ type: "zoomBy", factor: 2, point: at(150, 100) });
  });

  it("goes on panning with the remaining pointer after the other lifts", () => {
    const gestures = new PointerGestures();
    gestures.press(1, at(100, 100));
    gestures.press(2, at(200, 100));
    gestures.move(1, at(90, 100));
    gestures.release(2);
    expect(gestures.active).toBe(true);
    expect(gestures.move(1, at(91, 100))).toEqual({ type: "pan", dx: 1, dy: 0 });
  });
});
