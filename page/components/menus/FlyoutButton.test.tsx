// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { FlyoutButton, type FlyoutButtonProps } from "./FlyoutButton";
import type { FlyoutItem } from "./flyoutItem";
import { click, find, findAll, fire, mount, type Mounted, mouseDown, placeAt, press, setWindowSize } from "./testing/mount";

let mounted: Mounted | undefined;
afterEach(() => mounted?.unmount());

const items: FlyoutItem[] = [
  { id: "svg", label: "SVG image", onSelect: () => {} },
  { id: "png", label: "PNG image", onSelect: () => {} },
];

function show(props: Partial<FlyoutButtonProps> = {}) {
  mounted = mount(
    <div>
      <FlyoutButton label="Export" items={items} {...props} />
      <p className="elsewhere">elsewhere</p>
    </div>,
  );
  const container = mounted.container;
  return {
    wrapper: find(container, ".fluent-flyout-button"),
    trigger: find<HTMLButtonElement>(container, "[aria-haspopup='menu']"),
    menu: () => container.querySelector<HTMLElement>(".fluent-flyout"),
    elsewhere: find(container, ".elsewhere"),
  };
}

describe("a flyout button in its plain form", () => {
  it.each([
    ["hidden label", {}, "Export", "Export", null, 1],
    ["shown label", { showLabel: true }, null, "Export", "Export", 1],
    ["tooltip of its own", { title: "Export the diagram" }, "Export", "Export the diagram", null, 1],
    ["no chevron", { hideChevron: true }, "Export", "Export", null, 0],
  ] as const)("with %s", (_, props, name, tooltip, text, chevrons) => {
    const { trigger } = show(props);
    expect(trigger.getAttribute("aria-label")).toBe(name);
    expect(trigger.title).toBe(tooltip);
    expect(trigger.querySelector(".fluent-flyout-button-label")?.textContent ?? null).toBe(text);
    expect(trigger.querySelectorAll(".fluent-flyout-chevron")).toHaveLength(chevrons);
  });

  it("opens and closes its menu on clicks and reports it", () => {
    const { trigger, menu } = show({ heading: "Export as" });
    expect([trigger.getAttribute("aria-expanded"), menu()]).toEqual(["false", null]);
    click(trigger);
    expect(trigger.getAttribute("aria-expanded")).toBe("true");
    expect(menu()?.getAttribute("aria-label")).toBe("Export");
    expect(menu()?.textContent).toContain("Export as");
    expect(trigger.getAttribute("aria-controls")).toBe(menu()?.id);
    click(trigger);
    expect(menu()).toBeNull();
  });

  it("opens on the Down arrow and focuses the first item", () => {
    const { trigger, menu } = show();
    press(trigger, "ArrowDown");
    expect(menu()).not.toBeNull();
    expect(document.activeElement?.textContent).toBe("SVG image");
  });

  it.each(["Escape", "Tab"])("closes on %s and gives the focus back to the trigger", (key) => {
    const { trigger, menu } = show();
    click(trigger);
    press(document.activeElement ?? trigger, key);
    expect(menu()).toBeNull();
    expect(document.activeElement).toBe(trigger);
  });

  it("closes before the chosen action runs, with the focus back on the trigger", () => {
    const seen: (string | null)[] = [];
    const onSelect = vi.fn(() => seen.push(document.activeElement?.getAttribute("aria-haspopup") ?? null));
    const { trigger, menu } = show({ items: [{ id: "go", label: "Go", onSelect }] });
    click(trigger);
    click(find(menu() ?? document, "[role='menuitem']"));
    expect(seen).toEqual(["menu"]);
    expect(menu()).toBeNull();
  });

  it("closes on a mouse press outside, not inside", () => {
    const { trigger, menu, elsewhere } = show();
    click(trigger);
    mouseDown(find(menu() ?? document, "[role='menuitem']"));
    mouseDown(trigger);
    expect(menu()).not.toBeNull();
    mouseDown(elsewhere);
    expect(menu()).toBeNull();
  });

  it("keeps an absolute menu below the trigger, against the aligned edge", () => {
    const { trigger, menu } = show({ align: "end" });
    click(trigger);
    expect(menu()?.className).toBe("fluent-flyout is-dropdown is-align-end");
    expect(menu()?.style.position).toBe("");
  });

  it("when disabled cannot be opened", () => {
    const { trigger, menu } = show({ disabled: true });
    expect(trigger.disabled).toBe(true);
    press(trigger, "ArrowDown");
    expect(menu()).toBeNull();
  });
});

describe("a flyout button with fixed placement", () => {
  function openAt(top: number) {
    setWindowSize(1000, 700);
    const shown = show({ anchor: "fixed", align: "end", hideChevron: true });
    placeAt(shown.wrapper, { top, left: 200, width: 28, height: 28 });
    click(shown.trigger);
    return shown;
  }

  it.each([
    ["below a trigger with room under it", 100, { top: "133px", bottom: "", right: "772px" }],
    ["upwards from a trigger near the bottom", 600, { top: "", bottom: "105px", right: "772px" }],
  ])("opens %s", (_, top, expected) => {
    const style = openAt(top).menu()?.style;
    expect(style?.position).toBe("fixed");
    expect({ top: style?.top, bottom: style?.bottom, right: style?.right }).toEqual(expected);
  });

  it.each([
    ["the page scrolls", () => fire(document, "scroll")],
    ["a list scrolls", () => fire(find(document, ".elsewhere"), "scroll")],
    ["the window resizes", () => fire(window, "resize")],
  ])("closes when %s", (_, move) => {
    const { menu } = openAt(100);
    move();
    expect(menu()).toBeNull();
  });

  it("stays open while its own items scroll", () => {
    const { menu } = openAt(100);
    fire(menu() ?? document, "scroll");
    expect(menu()).not.toBeNull();
  });
});

describe("a split flyout button", () => {
  it("runs its main action from the main part and opens the menu from the toggle", () => {
    const onPrimary = vi.fn();
    const { wrapper, trigger, menu } = show({ onPrimary, title: "New", primaryTitle: "New Mermaid document", showLabel: true });
    const [primary] = findAll<HTMLButtonElement>(wrapper, "button");
    expect(primary?.title).toBe("New Mermaid document");
    expect(primary?.textContent).toBe("Export");
    expect(trigger.getAttribute("aria-label")).toBe("Export options");
    expect(trigger.title).toBe("Export options");
    click(primary ?? trigger);
    expect([onPrimary.mock.calls.length, menu()]).toEqual([1, null]);
    click(trigger);
    expect(menu()).not.toBeNull();
  });

  it.each([
    [{ title: "Make" }, "Make"],
    [{}, "Export"],
  ])("titles its main part with %j as %j when it has no own tooltip", (props, tooltip) => {
    const { wrapper } = show({ onPrimary: () => {}, ...props });
    expect(findAll<HTMLButtonElement>(wrapper, "button")[0]?.title).toBe(tooltip);
  });

  it("disables both parts", () => {
    const { wrapper } = show({ onPrimary: () => {}, disabled: true });
    expect(findAll<HTMLButtonElement>(wrapper, "button").map((button) => button.disabled)).toEqual([true, true]);
  });
});
