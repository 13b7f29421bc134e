// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { attachLinkHandler } from "./linkHandler";

let container: HTMLElement;

beforeEach(() => {
  container = document.createElement("div");
  container.innerHTML =
    '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">' +
    '<a id="web" href=" https://example.com/docs "><g><text id="label">Docs</text></g></a>' +
    '<a id="xlink" href="javascript:alert(1)" xlink:href="mailto:someone@example.org"><text>Mail</text></a>' +
    '<a id="unsafe" href="javascript:alert(1)"><text>Bad</text></a>' +
    '<text id="plain">Plain</text></svg>';
  document.body.append(container);
});

afterEach(() => {
  container.remove();
});

const byId = (id: string) => container.querySelector(`#${id}`) as Element;
const click = (target: Element) => {
  const event = new MouseEvent("click", { bubbles: true, cancelable: true });
  target.dispatchEvent(event);
  return event;
};
const press = (target: Element, key: string) => {
  const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true });
  target.dispatchEvent(event);
  return event;
};

describe("attachLinkHandler", () => {
  it("hands a clicked link's trimmed URL, its anchor and the event to the callback and keeps the page in place", () => {
    const callback = vi.fn();
    attachLinkHandler(container, callback);
    const event = click(byId("label"));
    expect(callback).toHaveBeenCalledExactlyOnceWith("https://example.com/docs", byId("web"), event);
    expect(event.defaultPrevented).toBe(true);
  });

  it("takes the first safe link among href and xlink:href", () => {
    const callback = vi.fn();
    attachLinkHandler(container, callback);
    click(byId("xlink"));
    expect(callback).toHaveBeenCalledWith("mailto:someone@example.org", byId("xlink"), expect.any(Event));
  });

  it("prevents an unsafe link without calling back", () => {
    const callback = vi.fn();
    attachLinkHandler(container, callback);
    expect(click(byId("unsafe")).defaultPrevented).toBe(true);
    expect(callback).not.toHaveBeenCalled();
  });

  it("ignores events outside any link", () => {
    const callback = vi.fn();
    attachLinkHandler(container, callback);
    expect(click(byId("plain")).defaultPrevented).toBe(false);
    expect(press(byId("plain"), "Enter").defaultPrevented).toBe(false);
    expect(callback).not.toHaveBeenCalled();
  });

  it("handles the click before handlers inside the diagram see it", () => {
    const inner = vi.fn((event: Event) => event.defaultPrevented);
    byId("label").addEventListener("click", inner);
    attachLinkHandler(container, vi.fn());
    click(byId("label"));
    expect(inner).toHaveReturnedWith(true);
  });

  it.each([["Enter"], [" "], ["Spacebar"]])("follows a link on the %j key", (key) => {
    const callback = vi.fn();
    attachLinkHandler(container, callback);
    expect(press(byId("web"), key).defaultPrevented).toBe(true);
    expect(callback).toHaveBeenCalledWith("https://example.com/docs", byId("web"), expect.any(KeyboardEvent));
  });

  it.each([["a", {}], ["Tab", {}], ["Enter", { keyboard: false }]])("does not follow a link on %j with options %j", (key, options) => {
    const callback = vi.fn();
    attachLinkHandler(container, callback, options);
    expect(press(byId("web"), key).defaultPrevented).toBe(false);
    expect(callback).not.toHaveBeenCalled();
  });

  it("stops once detached", () => {
    const callback = vi.fn();
    const detach = attachLinkHandler(container, callback);
    detach();
    expect(click(byId("web")).defaultPrevented).toBe(false);
    press(byId("web"), "Enter");
    expect(callback).not.toHaveBeenCalled();
  });

  it("leaves alone a link that encloses its container", () => {
    const outer = document.createElement("a");
    outer.href = "https://example.com/";
    const box = document.createElement("div");
    outer.append(box);
    document.body.append(outer);
    const callback = vi.fn();
    attachLinkHandler(box, callback);
    expect(click(box).defaultPrevented).toBe(false);
    expect(callback).not.toHaveBeenCalled();
    outer.remove();
  });
});
