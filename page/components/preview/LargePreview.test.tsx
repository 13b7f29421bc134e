// @vitest-environment jsdom
import { act } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LargePreview, type LargePreviewProps } from "./LargePreview";
import { RUN_LIMIT } from "../../core/svg";
import { mount, type Mounted } from "./testing/mount";

const bridge = vi.hoisted(() => ({ openExternalUrl: vi.fn<(url: string) => Promise<void>>() }));
vi.mock("../../foundations/bridge", () => bridge);

/** jsdom lays nothing out: the stage reports 1000 × 700 and everything else nothing. */
function stubStageSize(): void {
  const size = (element: Element, stage: number) => (element.classList.contains("expanded-stage") ? stage : 0);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockImplementation(function (this: HTMLElement) {
    return size(this, 1000);
  });
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockImplementation(function (this: HTMLElement) {
    return size(this, 700);
  });
}

const WIDE = '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100"><a href="https://example.org/" data-diagram-link=""><rect id="node" width="400" height="100"/></a></svg>';
const SQUARE = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200"><rect width="200" height="200"/></svg>';

let mounted: Mounted | undefined;
let onClose: ReturnType<typeof vi.fn<() => void>>;

function props(changes: Partial<LargePreviewProps> = {}): LargePreviewProps {
  return { svg: WIDE, error: null, backgroundColor: "#0b1220", documentId: "doc-1", onClose, ...changes };
}

function open(changes: Partial<LargePreviewProps> = {}): HTMLElement {
  mounted = mount(<LargePreview {...props(changes)} />);
  return mounted.container;
}

const update = (changes: Partial<LargePreviewProps>) => mounted?.rerender(<LargePreview {...props(changes)} />);
const find = <T extends Element = HTMLElement>(selector: string) => document.querySelector<T>(selector) as T;
const percent = () => find(".expanded-scale").textContent;
const transform = () => find(".expanded-content").style.transform;
const button = (label: string) => find<HTMLButtonElement>(`button[aria-label="${label}"]`);

function fire(target: Element, event: Event): Event {
  act(() => {
    target.dispatchEvent(event);
  });
  return event;
}

const pointer = (type: string, x: number, y: number, pointerId = 1) =>
  new PointerEvent(type, { pointerId, pointerType: "mouse", button: 0, clientX: x, clientY: y, bubbles: true, cancelable: true });

/** A mouse press at (x, y), moved by dx to the right, released, and the click that follows. */
function pressAndRelease(target: Element, x: number, y: number, dx: number): Event {
  fire(target, pointer("pointerdown", x, y));
  fire(target, pointer("pointermove", x + dx, y));
  fire(target, pointer("pointerup", x + dx, y));
  return fire(target, new MouseEvent("click", { clientX: x + dx, clientY: y, bubbles: true, cancelable: true }));
}

function key(key: string, init: KeyboardEventInit = {}, target: EventTarget = window): KeyboardEvent {
  const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init });
  act(() => {
    target.dispatchEvent(event);
  });
  return event;
}

beforeEach(() => {
  stubStageSize();
  onClose = vi.fn<() => void>();
  bridge.openExternalUrl.mockReset().mockResolvedValue(undefined);
});

afterEach(() => {
  mounted?.unmount();
  mounted = undefined;
  document.body.innerHTML = "";
  vi.useRealTimers();
});

describe("opening", () => {
  it("fits a 400 × 100 diagram at 200 %, centred, pinned to its natural size, with the stage focused", () => {
    open();
    expect(percent()).toBe("200%");
    expect(transform()).toBe("translate(100px, 250px) scale(2)");
    const svg = find("svg");
    expect([svg.getAttribute("width"), svg.getAttribute("height"), svg.style.maxWidth]).toEqual(["400", "100", "none"]);
    expect([find(".expanded-content").style.width, find(".expanded-content").style.height]).toEqual(["400px", "100px"]);
    expect(document.activeElement).toBe(find(".expanded-stage"));
    expect(find(".expanded-preview").style.backgroundColor).toBe("rgb(11, 18, 32)");
  });

  it("shows an SVG that reports no size at 800 × 600", () => {
    open({ svg: '<svg xmlns="http://www.w3.org/2000/svg"><circle r="5"/></svg>' });
    expect(find("svg").getAttribute("width")).toBe("800");
    expect(percent()).toBe("106%");
  });

  it("hides the hint 3000 ms after opening", () => {
    vi.useFakeTimers();
    open();
    act(() => vi.advanceTimersByTime(2999));
    expect(find(".expanded-hint").className).toBe("expanded-hint");
    act(() => vi.advanceTimersByTime(1));
    expect(find(".expanded-hint").className).toBe("expanded-hint is-hidden");
  });
});

describe("content from the shell", () => {
  it("keeps the previous picture while a render is under way", () => {
    open();
    update({ svg: "", error: null });
    expect(find(".expanded-content").innerHTML).toContain("<rect");
    expect(document.querySelector(".expanded-error")).toBeNull();
  });

  it("shows a render failure over the stage in place of the picture", () => {
    open();
    update({ svg: "", error: "Line 3: unknown shape" });
    expect(find(".expanded-error .expanded-error-title").textContent).toBe("Render error");
    expect(find(".expanded-error pre").textContent).toBe("Line 3: unknown shape");
    expect(find(".expanded-content").innerHTML).toBe("");
  });

  it("keeps the user's zoom across re-renders of one document and fits the first picture of another", () => {
    open();
    act(() => button("Actual size").click());
    update({ svg: "" });
    update({ svg: SQUARE });
    expect(percent()).toBe("100%");

    update({ svg: "", documentId: "doc-2" });
    expect(percent()).toBe("100%");
    update({ svg: WIDE, documentId: "doc-2" });
    expect(percent()).toBe("200%");
  });

  it("shows a label over the length limit cut short, sized and fitted as rendered, with a line saying so until a picture without one", () => {
    const long = `<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100"><text>${"x".repeat(RUN_LIMIT + 1)}</text></svg>`;
    open({ svg: long });
    expect(find(".expanded-content text").textContent).toBe(`${"x".repeat(RUN_LIMIT)}…`);
    expect(find(".expanded-note").textContent).toBe("Very long labels are cut short in the preview.");
    expect(percent()).toBe("200%");

    update({ svg: "", error: "Line 1: syntax error" });
    expect(document.querySelector(".expanded-note")).toBeNull();
    update({ svg: long, error: null });
    expect(document.querySelector(".expanded-note")).not.toBeNull();
    update({ svg: SQUARE });
    expect(document.querySelector(".expanded-note")).toBeNull();
    expect(find(".expanded-content").innerHTML).toContain('<rect width="200" height="200">');
  });

  it("follows the fit through new pictures until the user zooms", () => {
    open();
    update({ svg: SQUARE });
    // 200 × 200 in 1000 × 700 fits by height: 636 / 200.
    expect(percent()).toBe("200%");
    update({ svg: '<svg xmlns="http://www.w3.org/2000/svg" width="1272" height="100"/>' });
    expect(percent()).toBe("74%");
  });
});

describe("controls", () => {
  it.each([
    ["Zoom in", "250%"],
    ["Zoom out", "160%"],
    ["Actual size", "100%"],
  ])("%s from the fit shows %s", (label, shown) => {
    open();
    act(() => button(label).click());
    expect(percent()).toBe(shown);
  });

  it("fits again with Fit to screen, and closes with Exit large preview", () => {
    open();
    act(() => button("Zoom in").click());
    act(() => button("Fit to screen").click());
    expect(percent()).toBe("200%");
    act(() => button("Exit large preview").click());
    expect(onClose).toHaveBeenCalledOnce();
  });
});

describe("mouse and touch", () => {
  it("opens a link on a press that moves 2 px", () => {
    open();
    const click = pressAndRelease(find("#node"), 500, 350, 2);
    expect(bridge.openExternalUrl).toHaveBeenCalledExactlyOnceWith("https://example.org/");
    expect(transform()).toBe("translate(100px, 250px) scale(2)");
    expect(click.defaultPrevented).toBe(true);
  });

  it("pans on a 10 px drag and swallows the click, so the link does not open", () => {
    open();
    pressAndRelease(find("#node"), 500, 350, 10);
    expect(transform()).toBe("translate(110px, 250px) scale(2)");
    expect(bridge.openExternalUrl).not.toHaveBeenCalled();
    expect(find(".expanded-stage").className).toBe("expanded-stage");
  });

  it("shows the dragging state while pressed and ignores other mouse buttons", () => {
    open();
    const stage = find(".expanded-stage");
    fire(stage, new PointerEvent("pointerdown", { pointerId: 1, pointerType: "mouse", button: 2, bubbles: true }));
    expect(stage.className).toBe("expanded-stage");
    fire(stage, pointer("pointerdown", 10, 10));
    expect(stage.className).toBe("expanded-stage is-dragging");
    fire(stage, pointer("pointercancel", 10, 10));
    expect(stage.className).toBe("expanded-stage");
  });

  it("zooms around the pointer with Ctrl and the wheel, keeping the page from scrolling", () => {
    open();
    const wheel = fire(find(".expanded-stage"), new WheelEvent("wheel", { deltaY: -100, ctrlKey: true, clientX: 300, clientY: 300, bubbles: true, cancelable: true }));
    expect(wheel.defaultPrevented).toBe(true);
    const [, tx, ty, scale] = /translate\((.+)px, (.+)px\) scale\((.+)\)/.exec(transform())?.map(Number) ?? [];
    expect(scale).toBeCloseTo(2 * Math.E, 10);
    // The diagram point under the pointer, (100, 25), stays under it.
    expect((300 - (tx ?? 0)) / (scale ?? 1)).toBeCloseTo(100, 10);
    expect((300 - (ty ?? 0)) / (scale ?? 1)).toBeCloseTo(25, 10);
  });

  it("pans sideways with Shift and a vertical wheel", () => {
    open();
    fire(find(".expanded-stage"), new WheelEvent("wheel", { deltaY: 40, shiftKey: true, bubbles: true, cancelable: true }));
    expect(transform()).toBe("translate(60px, 250px) scale(2)");
  });

  it("toggles between the fit and actual size on double-click", () => {
    open();
    const stage = find(".expanded-stage");
    fire(stage, new MouseEvent("dblclick", { clientX: 100, clientY: 250, bubbles: true }));
    expect([percent(), transform()]).toEqual(["100%", "translate(100px, 250px) scale(1)"]);
    fire(stage, new MouseEvent("dblclick", { clientX: 100, clientY: 250, bubbles: true }));
    expect(percent()).toBe("200%");
  });
});

describe("keys", () => {
  it.each([
    ["+", {}, "250%"],
    ["-", {}, "160%"],
    ["1", {}, "100%"],
    ["1", { ctrlKey: true }, "200%"],
    ["=", { altKey: true }, "200%"],
  ])("%s with %j shows %s", (name, init, shown) => {
    open();
    key(name, init);
    expect(percent()).toBe(shown);
  });

  it("pans with the arrows and fits with 0", () => {
    open();
    key("ArrowLeft", { shiftKey: true });
    expect(transform()).toBe("translate(340px, 250px) scale(2)");
    key("0");
    expect(transform()).toBe("translate(100px, 250px) scale(2)");
  });

  it("closes on Escape and keeps the key from doing anything else", () => {
    open();
    expect(key("Escape").defaultPrevented).toBe(true);
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("leaves keys typed into a text field of an open dialog alone", () => {
    open();
    const scrim = document.createElement("div");
    scrim.className = "dialog-scrim";
    scrim.innerHTML = "<input type='text'>";
    document.body.append(scrim);
    const field = scrim.querySelector("input") as HTMLInputElement;
    field.focus();
    expect(key("+", {}, field).defaultPrevented).toBe(false);
    key("Escape", {}, field);
    expect([percent(), onClose.mock.calls.length]).toEqual(["200%", 0]);
  });

  it("stops listening once closed", () => {
    open();
    mounted?.unmount();
    mounted = undefined;
    expect(key("Escape").defaultPrevented).toBe(false);
    expect(onClose).not.toHaveBeenCalled();
  });
});
