// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import type { FlyoutItem } from "./flyoutItem";
import { FlyoutMenu } from "./FlyoutMenu";
import { click, find, findAll, mount, type Mounted, press } from "./testing/mount";

let mounted: Mounted | undefined;
afterEach(() => mounted?.unmount());

function item(id: string, extra: Partial<FlyoutItem> = {}): FlyoutItem {
  return { id, label: id.toUpperCase(), onSelect: () => {}, ...extra };
}

function show(items: FlyoutItem[], props: { selection?: boolean; heading?: string } = {}) {
  const onDismiss = vi.fn();
  mounted = mount(<FlyoutMenu items={items} label="Choices" onDismiss={onDismiss} {...props} />);
  const menu = find(mounted.container, ".fluent-flyout");
  return { menu, onDismiss, focusedId: () => (document.activeElement as HTMLElement | null)?.dataset["itemId"] };
}

describe("a flyout menu", () => {
  it("is a labelled menu of plain items with their heading above", () => {
    const { menu } = show([item("a"), item("b", { icon: <svg className="shown-icon" /> })], { heading: "Pick one" });
    expect(menu.getAttribute("role")).toBe("menu");
    expect(menu.getAttribute("aria-label")).toBe("Choices");
    expect(menu.firstElementChild?.textContent).toBe("Pick one");
    expect(findAll(menu, "button").map((button) => button.getAttribute("role"))).toEqual(["menuitem", "menuitem"]);
    expect(findAll(menu, "button")[1]?.querySelector(".shown-icon")).not.toBeNull();
    expect(menu.querySelector(".fluent-flyout-check")).toBeNull();
  });

  it("in a selection reports and marks the checked choice", () => {
    const { menu } = show([item("light"), item("dark", { checked: true })], { selection: true });
    const [light, dark] = findAll(menu, "button");
    expect(light?.getAttribute("role")).toBe("menuitemradio");
    expect([light?.getAttribute("aria-checked"), dark?.getAttribute("aria-checked")]).toEqual(["false", "true"]);
    expect(dark?.classList.contains("is-checked")).toBe(true);
    expect(dark?.querySelector(".fluent-flyout-check svg")).not.toBeNull();
    expect(light?.querySelector(".fluent-flyout-check svg")).toBeNull();
  });

  it.each([
    ["the first enabled item", [item("a", { disabled: true }), item("b"), item("c")], "b"],
    ["the checked item", [item("a"), item("b"), item("c", { checked: true })], "c"],
    ["the first enabled item when the checked one is disabled", [item("a"), item("b", { checked: true, disabled: true })], "a"],
  ])("takes the focus on %s when it opens", (_, items, focused) => {
    expect(show(items).focusedId()).toBe(focused);
  });

  it("moves the focus with the arrows, wrapping and skipping disabled items", () => {
    const { menu, focusedId } = show([item("a"), item("b", { disabled: true }), item("c")]);
    const visited = ["ArrowDown", "ArrowDown", "ArrowUp", "ArrowUp"].map((key) => {
      press(menu, key);
      return focusedId();
    });
    expect(visited).toEqual(["c", "a", "c", "a"]);
  });

  it.each([
    ["Escape", "escape"],
    ["Tab", "tab"],
  ])("asks to close on %s", (key, reason) => {
    const { menu, onDismiss } = show([item("a")]);
    const event = press(find(menu, "button"), key);
    expect(onDismiss).toHaveBeenCalledWith(reason);
    expect(event.defaultPrevented).toBe(true);
  });

  it("closes before it runs the chosen item's action", () => {
    const order: string[] = [];
    const onDismiss = vi.fn(() => order.push("dismiss"));
    mounted = mount(
      <FlyoutMenu items={[item("go", { onSelect: () => order.push("action") })]} label="Menu" onDismiss={onDismiss} />,
    );
    click(find(mounted.container, "button"));
    expect(order).toEqual(["dismiss", "action"]);
    expect(onDismiss).toHaveBeenCalledWith("select");
  });

  it("leaves disabled items inert and marks destructive ones", () => {
    const onSelect = vi.fn();
    const { menu, onDismiss } = show([item("delete", { destructive: true, disabled: true, onSelect })]);
    const button = find<HTMLButtonElement>(menu, "button");
    click(button);
    expect(button.disabled).toBe(true);
    expect(button.classList.contains("is-destructive")).toBe(true);
    expect(onSelect).not.toHaveBeenCalled();
    expect(onDismiss).not.toHaveBeenCalled();
  });

  it("sits at window coordinates when given a position", () => {
    const onDismiss = vi.fn();
    mounted = mount(<FlyoutMenu items={[item("a")]} label="Menu" position={{ bottom: 45, left: 8 }} onDismiss={onDismiss} />);
    const style = find(mounted.container, ".fluent-flyout").style;
    expect([style.position, style.bottom, style.left, style.top]).toEqual(["fixed", "45px", "8px", ""]);
  });
});
