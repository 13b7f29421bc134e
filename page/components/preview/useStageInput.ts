/**
 * Mouse, trackpad and touch input on the large preview's stage: wheel pan and zoom, trackpad pinch,
 * pointer drag and pinch, double-click toggle, and refitting when the stage changes size.
 * Returns whether a press is under way (the stage shows the dragging state).
 */

import { useEffect, useState } from "react";
import { PointerGestures } from "./pointerGestures";
import type { StageViewControls } from "./useStageView";
import { wheelAction } from "./wheelInput";

/** WebKit's trackpad pinch events. */
interface GestureEventLike extends Event {
  readonly scale: number;
  readonly clientX: number;
  readonly clientY: number;
}

function capture(stage: HTMLElement, pointerId: number): void {
  try {
    stage.setPointerCapture?.(pointerId);
  } catch {
    // The pointer is already gone; the gesture ends with its release.
  }
}

export function useStageInput(controls: StageViewControls): boolean {
  const [dragging, setDragging] = useState(false);

  useEffect(() => {
    const stage = controls.stageRef.current;
    if (!stage) return;
    const { run, stagePoint } = controls;
    const gestures = new PointerGestures();
    let gestureScale = 1;

    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const { deltaX, deltaY, deltaMode, ctrlKey, metaKey, shiftKey } = event;
      const input = { deltaX, deltaY, deltaMode, ctrlKey, metaKey, shiftKey, point: stagePoint(event) };
      run(wheelAction(input, controls.stageSize().height));
    };
    const onGestureStart = (event: Event) => {
      event.preventDefault();
      gestureScale = 1;
    };
    const onGestureChange = (event: Event) => {
      event.preventDefault();
      const gesture = event as GestureEventLike;
      if (gestureScale > 0 && gesture.scale > 0) {
        run({ type: "zoomBy", factor: gesture.scale / gestureScale, point: stagePoint(gesture) });
      }
      gestureScale = gesture.scale;
    };
    const onPointerDown = (event: PointerEvent) => {
      if (event.pointerType === "mouse" && event.button !== 0) return;
      gestures.press(event.pointerId, stagePoint(event));
      setDragging(true);
    };
    const onPointerMove = (event: PointerEvent) => {
      const action = gestures.move(event.pointerId, stagePoint(event));
      if (!action) return;
      // Captured only once it drags, so that a plain click still reaches the link under it.
      capture(stage, event.pointerId);
      run(action);
    };
    const onPointerEnd = (event: PointerEvent) => {
      gestures.release(event.pointerId);
      if (!gestures.active) setDragging(false);
    };
    const onClick = (event: MouseEvent) => {
      if (!gestures.takeClickSwallow()) return;
      event.preventDefault();
      event.stopPropagation();
    };
    const onDoubleClick = (event: MouseEvent) => run({ type: "toggle", point: stagePoint(event) });

    stage.addEventListener("wheel", onWheel, { passive: false });
    stage.addEventListener("gesturestart", onGestureStart);
    stage.addEventListener("gesturechange", onGestureChange);
    stage.addEventListener("pointerdown", onPointerDown);
    stage.addEventListener("pointermove", onPointerMove);
    stage.addEventListener("pointerup", onPointerEnd);
    stage.addEventListener("pointercancel", onPointerEnd);
    stage.addEventListener("click", onClick, true);
    stage.addEventListener("dblclick", onDoubleClick);
    const resizes = typeof ResizeObserver === "undefined" ? undefined : new ResizeObserver(() => run({ type: "resize" }));
    resizes?.observe(stage);
    return () => {
      stage.removeEventListener("wheel", onWheel);
      stage.removeEventListener("gesturestart", onGestureStart);
      stage.removeEventListener("gesturechange", onGestureChange);
      stage.removeEventListener("pointerdown", onPointerDown);
      stage.removeEventListener("pointermove", onPointerMove);
      stage.removeEventListener("pointerup", onPointerEnd);
      stage.removeEventListener("pointercancel", onPointerEnd);
      stage.removeEventListener("click", onClick, true);
      stage.removeEventListener("dblclick", onDoubleClick);
      resizes?.disconnect();
    };
  }, [controls]);

  return dragging;
}
