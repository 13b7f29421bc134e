// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { keepClosedFindWidgetOutOfTabOrder, restoreTabOrder, takeOutOfTabOrder } from "./findWidgetTabOrder";

function widgetMarkup(): HTMLElement {
  const widget = document.createElement("div");
  widget.innerHTML = `
    <textarea id="find"></textarea>
    <input id="replace" tabindex="3">
    <div id="toggle" role="checkbox" tabindex="0"></div>
    <div id="close" role="button"></div>
    <span id="count" tabindex="-1"></span>
    <div id="label">3 of 7</div>`;
  return widget;
}

const tabIndexes = (widget: HTMLElement) =>
  Object.fromEntries([...widget.querySelectorAll("[id]")].map((element) => [element.id, element.getAttribute("tabindex")]));

describe("taking the find widget's controls out of the Tab order", () => {
  it("sets every focusable control to -1 and leaves other elements alone", () => {
    const widget = widgetMarkup();
    takeOutOfTabOrder(widget);
    expect(tabIndexes(widget)).toEqual({
      find: "-1",
      replace: "-1",
      toggle: "-1",
      close: "-1",
      count: "-1",
      label: null,
    });
  });

  it("restores each former tab index, an absent one included, even after hiding twice", () => {
    const widget = widgetMarkup();
    const before = tabIndexes(widget);
    takeOutOfTabOrder(widget);
    takeOutOfTabOrder(widget);
    restoreTabOrder(widget);
    expect(tabIndexes(widget)).toEqual(before);
  });

  it("leaves controls alone on restore that it never took out", () => {
    const widget = widgetMarkup();
    restoreTabOrder(widget);
    widget.querySelector("#replace")!.setAttribute("tabindex", "5");
    restoreTabOrder(widget);
    expect(tabIndexes(widget)).toMatchObject({ replace: "5", find: null });
  });
});

/**
 * A stand-in for Monaco's find widget with the same habit as the real one: its own hide and reveal
 * disable and enable its buttons by setting their tab index, the "next match" button only while there
 * are matches.
 */
class FakeFindWidget {
  readonly node = widgetMarkup();
  hasMatches = true;
  visible = false;

  getDomNode(): HTMLElement {
    return this.node;
  }

  _reveal(): void {
    this.visible = true;
    this.setButtons();
  }

  _hide(): void {
    this.visible = false;
    this.setButtons();
  }

  private setButtons(): void {
    const next = this.visible && this.hasMatches;
    this.node.querySelector("#toggle")!.setAttribute("tabindex", this.visible ? "0" : "-1");
    this.node.querySelector("#count")!.setAttribute("tabindex", next ? "0" : "-1");
  }
}

describe("keepClosedFindWidgetOutOfTabOrder", () => {
  keepClosedFindWidgetOutOfTabOrder(FakeFindWidget as never);
  keepClosedFindWidgetOutOfTabOrder(FakeFindWidget as never);

  it("keeps a closed widget untabbable and gives the reopened one its Tab order back", () => {
    const widget = new FakeFindWidget();
    widget._reveal();
    const open = tabIndexes(widget.node);

    widget._hide();
    expect(Object.values(tabIndexes(widget.node)).filter((tabIndex) => tabIndex !== "-1")).toEqual([null]);

    widget._reveal();
    expect(tabIndexes(widget.node)).toEqual(open);
  });

  it("lets the widget itself decide which buttons are enabled when it opens again", () => {
    const widget = new FakeFindWidget();
    widget._reveal();
    widget._hide();
    widget.hasMatches = false;
    widget._reveal();
    expect(tabIndexes(widget.node)).toMatchObject({ toggle: "0", count: "-1", find: null, replace: "3" });
    widget._hide();
    widget.hasMatches = true;
    widget._reveal();
    expect(tabIndexes(widget.node)).toMatchObject({ toggle: "0", count: "0", find: null, replace: "3" });
  });
});
