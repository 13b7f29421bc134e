// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ContextMenu } from "./ContextMenu";
import { click, find, fire, mount, type Mounted, mouseDown, press, rightClick, setWindowSize } from "./testing/mount";

let mounted: Mounted | undefined;
afterEach(() => mounted?.unmount());
beforeEach(() => setWindowSize(1000, 700));

function show(x: number, y: number, onSelect = () => {}) {
  const onDismiss = vi.fn();
  mounted = mount(
    <div>
      <button className="row">row</button>
      <ContextMenu x={x} y={y} label="Flows options" items={[{ id: "rename", label: "Rename", onSelect }]} onDismiss={onDismiss} />
    </div>,
  );
  const row = find<HTMLButtonElement>(mounted.container, ".row");
  return { onDismiss, row, menu: find(mounted.container, ".fluent-flyout") };
}

describe("a context menu", () => {
  it.each([
    ["below the point with room under it", 120, 300, { top: "305px", bottom: "", left: "120px" }],
    ["above the point near the bottom", 120, 650, { top: "", bottom: "55px", left: "120px" }],
  ])("opens %s", (_, x, y, expected) => {
    const { menu } = show(x, y);
    expect(menu.getAttribute("aria-label")).toBe("Flows options");
    expect({ top: menu.style.top, bottom: menu.style.bottom, left: menu.style.left }).toEqual(expected);
    expect(document.activeElement?.textContent).toBe("Rename");
  });

  it.each([
    ["a mouse press outside", (row: HTMLElement) => mouseDown(row)],
    ["a right click outside", (row: HTMLElement) => void rightClick(row)],
    ["a scroll anywhere", () => fire(document, "scroll")],
    ["a resize of the window", () => fire(window, "resize")],
    ["Escape", () => void press(document.activeElement ?? document.body, "Escape")],
    ["Tab", () => void press(document.activeElement ?? document.body, "Tab")],
    ["choosing an item", () => click(document.activeElement ?? document.body)],
  ])("closes on %s", (_, happen) => {
    const { onDismiss, row } = show(100, 100);
    happen(row);
    expect(onDismiss).toHaveBeenCalledTimes(1);
  });

  it("stays open on a press inside and keeps the web view's own menu away", () => {
    const { onDismiss, menu } = show(100, 100);
    mouseDown(menu);
    expect(rightClick(menu).defaultPrevented).toBe(true);
    expect(onDismiss).not.toHaveBeenCalled();
  });

  it("gives the focus back on Escape to what had it before", () => {
    const onDismiss = vi.fn();
    mounted = mount(<button className="row">row</button>);
    const row = find<HTMLButtonElement>(mounted.container, ".row");
    row.focus();
    mounted.render(
      <>
        <button className="row">row</button>
        <ContextMenu x={1} y={1} label="Menu" items={[{ id: "a", label: "A", onSelect: () => {} }]} onDismiss={onDismiss} />
      </>,
    );
    expect(document.activeElement).not.toBe(row);
    press(document.activeElement ?? document.body, "Escape");
    expect(document.activeElement).toBe(row);
  });
});
