// @vitest-environment jsdom
import { act } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { RenderOptions, RenderResult } from "../../core/contract";
import { deferred, type Deferred } from "../../core/contract/testing/deferred";
import type { DiagramLanguage } from "../../foundations/languages";
import { defaultSettings, type AppSettings } from "../../foundations/settings";
import { DiagramPreview, type DiagramPreviewProps } from "./DiagramPreview";
import { RUN_LIMIT } from "../../core/svg";
import { mount, type Mounted } from "./testing/mount";

const bridge = vi.hoisted(() => ({ openExternalUrl: vi.fn<(url: string) => Promise<void>>() }));
vi.mock("../../foundations/bridge", () => bridge);

interface RenderCall {
  readonly language: DiagramLanguage;
  readonly source: string;
  readonly options: RenderOptions;
  readonly outcome: Deferred<RenderResult>;
}

let calls: RenderCall[];
let mounted: Mounted | undefined;
const settings = defaultSettings();
const core = {
  render: (language: DiagramLanguage, source: string, options: RenderOptions = {}) => {
    const outcome = deferred<RenderResult>();
    calls.push({ language, source, options, outcome });
    return outcome.promise;
  },
};

const result = (svg: string): RenderResult => ({ language: "mermaid", format: "svg", svg, diagnostics: [], metrics: { durationMs: 1 } });

function props(changes: Partial<DiagramPreviewProps> = {}): DiagramPreviewProps {
  return {
    source: "graph TD; A-->B",
    language: "mermaid",
    settings,
    background: "white",
    renderNonce: 0,
    onSvg: vi.fn(),
    onError: vi.fn(),
    core,
    ...changes,
  };
}

async function settleWith(call: RenderCall | undefined, outcome: { svg: string } | { failure: unknown }): Promise<void> {
  await act(async () => {
    if ("svg" in outcome) call?.outcome.resolve(result(outcome.svg));
    else call?.outcome.reject(outcome.failure);
  });
}

const show = (element: DiagramPreviewProps) => {
  mounted = mount(<DiagramPreview {...element} />);
  return mounted.container;
};

beforeEach(() => {
  calls = [];
  bridge.openExternalUrl.mockReset().mockResolvedValue(undefined);
});

afterEach(() => {
  mounted?.unmount();
  mounted = undefined;
});

describe("rendering", () => {
  it("renders the source in the language with the options made from the settings", () => {
    show(props({ language: "graphviz", source: "digraph { a -> b }" }));
    expect(calls).toHaveLength(1);
    expect(calls[0]).toMatchObject({ language: "graphviz", source: "digraph { a -> b }" });
    expect(calls[0]?.options).toMatchObject({ graphvizTheme: settings.mermaidTheme, sanitize: true, links: "allow" });
  });

  it("shows and reports only the newest of three quick renders, aborting the two before", async () => {
    const onSvg = vi.fn();
    const onError = vi.fn();
    const container = show(props({ source: "a", onSvg, onError }));
    mounted?.rerender(<DiagramPreview {...props({ source: "ab", onSvg, onError })} />);
    mounted?.rerender(<DiagramPreview {...props({ source: "abc", onSvg, onError })} />);

    expect(calls.map((call) => [call.source, call.options.signal?.aborted])).toEqual([
      ["a", true],
      ["ab", true],
      ["abc", false],
    ]);
    await settleWith(calls[2], { svg: "<svg><text>abc</text></svg>" });
    await settleWith(calls[0], { svg: "<svg><text>a</text></svg>" });
    await settleWith(calls[1], { failure: new Error("late failure") });

    expect(container.querySelector(".preview-sheet")?.innerHTML).toBe('<svg xmlns="http://www.w3.org/2000/svg"><text>abc</text></svg>');
    expect(onSvg.mock.calls).toEqual([[""], [""], [""], ["<svg><text>abc</text></svg>"]]);
    expect(onError.mock.calls).toEqual([[null], [null], [null]]);
  });

  it("shows a failure as the error box with the diagnostics one per line, until a render succeeds", async () => {
    const onError = vi.fn();
    const onSvg = vi.fn();
    const container = show(props({ onError, onSvg }));
    const failure = Object.assign(new Error("Parse failed"), { diagnostics: [{ message: "Line 1: bad arrow" }, { message: "Line 2: no end" }] });
    await settleWith(calls[0], { failure });

    const box = container.querySelector(".render-error");
    expect(box?.querySelector(".render-error-title")?.textContent).toBe("Render error");
    expect(box?.querySelector("pre")?.textContent).toBe("Line 1: bad arrow\nLine 2: no end");
    expect(container.querySelector(".preview-canvas")).toBeNull();
    expect(onError).toHaveBeenLastCalledWith("Line 1: bad arrow\nLine 2: no end");

    mounted?.rerender(<DiagramPreview {...props({ source: "fixed", onError, onSvg })} />);
    await settleWith(calls[1], { svg: "<svg><text>fixed</text></svg>" });
    expect(container.querySelector(".render-error")).toBeNull();
    expect(container.querySelector(".preview-sheet svg")).not.toBeNull();
    expect(onError).toHaveBeenLastCalledWith(null);
    expect(onSvg).toHaveBeenLastCalledWith("<svg><text>fixed</text></svg>");
  });

  it("keeps the last picture while the next render is pending and says after a moment that one is coming", async () => {
    vi.useFakeTimers();
    const container = show(props());
    await settleWith(calls[0], { svg: "<svg><text>one</text></svg>" });
    expect(container.querySelector(".render-progress")).toBeNull();

    mounted?.rerender(<DiagramPreview {...props({ source: "graph TD; A-->C" })} />);
    expect(container.querySelector(".preview-sheet")?.innerHTML).toBe('<svg xmlns="http://www.w3.org/2000/svg"><text>one</text></svg>');
    expect(container.querySelector(".render-progress")).toBeNull();
    await act(async () => void vi.advanceTimersByTime(2100));
    expect(container.querySelector(".render-progress")?.textContent).toBe("Updating the picture… 2 s");

    await settleWith(calls[1], { svg: "<svg><text>two</text></svg>" });
    expect(container.querySelector(".preview-sheet")?.innerHTML).toBe('<svg xmlns="http://www.w3.org/2000/svg"><text>two</text></svg>');
    expect(container.querySelector(".render-progress")).toBeNull();
    vi.useRealTimers();
  });

  it("follows every key of a fast diagram, and waits for a pause in the keys on a slow one", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "performance"] });
    show(props({ source: "v0" }));
    await settleWith(calls[0], { svg: "<svg>v0</svg>" });
    mounted?.rerender(<DiagramPreview {...props({ source: "v1" })} />);
    expect(calls.map((call) => call.source)).toEqual(["v0", "v1"]);

    await act(async () => void vi.advanceTimersByTime(1000));
    await settleWith(calls[1], { svg: "<svg>v1</svg>" });
    for (const source of ["v2", "v3", "v4"]) {
      mounted?.rerender(<DiagramPreview {...props({ source })} />);
      await act(async () => void vi.advanceTimersByTime(100));
    }
    expect(calls.map((call) => call.source)).toEqual(["v0", "v1"]);
    await act(async () => void vi.advanceTimersByTime(60));
    expect(calls.map((call) => call.source)).toEqual(["v0", "v1", "v4"]);
    vi.useRealTimers();
  });

  it("names the engine while it loads, and starts another document from an empty sheet", async () => {
    vi.useFakeTimers();
    const loading = { ...core, isLoaded: (language: DiagramLanguage) => language !== "d2" };
    const container = show(props({ core: loading, documentId: "document-a" }));
    await settleWith(calls[0], { svg: "<svg><text>one</text></svg>" });

    mounted?.rerender(<DiagramPreview {...props({ core: loading, documentId: "document-b", language: "d2", source: "a -> b" })} />);
    expect(container.querySelector(".preview-sheet")?.innerHTML).toBe("");
    // A late answer for the document before is not shown for this one.
    await settleWith(calls[0], { svg: "<svg><text>late</text></svg>" });
    expect(container.querySelector(".preview-sheet")?.innerHTML).toBe("");
    await act(async () => void vi.advanceTimersByTime(500));
    expect(container.querySelector(".render-progress")?.textContent).toBe("Loading the D2 engine…");
    vi.useRealTimers();
  });

  it.each<[string, Partial<DiagramPreviewProps>, number]>([
    ["the same inputs with new callbacks", {}, 1],
    ["a new background alone", { background: "gray" }, 1],
    ["the render nonce alone", { renderNonce: 1 }, 2],
    ["the language", { language: "d2" }, 2],
    ["a new settings record", { settings: { ...settings } as AppSettings }, 2],
  ])("renders again after %s: %i renders in all", (_name, changes, renders) => {
    show(props());
    mounted?.rerender(<DiagramPreview {...props(changes)} />);
    expect(calls).toHaveLength(renders);
  });

  it("abandons the render in flight when it goes away", () => {
    show(props());
    mounted?.unmount();
    mounted = undefined;
    expect(calls[0]?.options.signal?.aborted).toBe(true);
  });
});

describe("display", () => {
  it.each([
    ["gray", "rgb(107, 114, 128)"],
    ["dark", "rgb(11, 18, 32)"],
    ["sepia", "rgb(255, 255, 255)"],
  ])("paints canvas and sheet for the %s background in %s", (background, colour) => {
    const container = show(props({ background }));
    const canvas = container.querySelector<HTMLElement>(".preview-canvas");
    const sheet = container.querySelector<HTMLElement>(".preview-sheet");
    expect([canvas?.style.backgroundColor, sheet?.style.backgroundColor]).toEqual([colour, colour]);
  });

  it("shows a label over the length limit cut short with a line saying so, yet reports the whole picture", async () => {
    const onSvg = vi.fn();
    const long = `<svg><a href="https://example.org/x" data-diagram-link=""><text>${"x".repeat(RUN_LIMIT + 500)}</text></a></svg>`;
    const container = show(props({ onSvg }));
    await settleWith(calls[0], { svg: long });
    expect(container.querySelector(".preview-sheet text")?.textContent).toBe(`${"x".repeat(RUN_LIMIT)}…`);
    expect(container.querySelector(".preview-note")?.textContent).toBe("Very long labels are cut short in the preview.");
    expect(onSvg).toHaveBeenLastCalledWith(long);

    container.querySelector("text")?.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true }));
    await act(async () => undefined);
    expect(bridge.openExternalUrl).toHaveBeenCalledExactlyOnceWith("https://example.org/x");

    mounted?.rerender(<DiagramPreview {...props({ source: "short", onSvg })} />);
    await settleWith(calls[1], { svg: "<svg><text>short</text></svg>" });
    expect(container.querySelector(".preview-note")).toBeNull();
    expect(container.querySelector(".preview-sheet")?.innerHTML).toBe('<svg xmlns="http://www.w3.org/2000/svg"><text>short</text></svg>');
  });

  it("opens a diagram link in the browser and shrugs off a failure to do so", async () => {
    bridge.openExternalUrl.mockRejectedValue(new Error("no browser"));
    const container = show(props());
    await settleWith(calls[0], { svg: '<svg><a href="https://example.org/x" data-diagram-link=""><text>x</text></a></svg>' });
    const click = new MouseEvent("click", { bubbles: true, cancelable: true });
    container.querySelector("text")?.dispatchEvent(click);
    await act(async () => undefined);
    expect(bridge.openExternalUrl).toHaveBeenCalledExactlyOnceWith("https://example.org/x");
    expect(click.defaultPrevented).toBe(true);
  });

  it("shows a large picture as the host's bitmap, says where its links work, and goes back to SVG for a small one", async () => {
    const onSvg = vi.fn();
    const container = show(props({ onSvg }));
    const large = `<svg viewBox="0 0 10 10"><a href="https://example.org/x" data-diagram-link=""><text>big</text></a></svg>`;
    const raster = { dataUrl: "data:image/png;base64,AAAA", width: 20, height: 20, labelsCut: false };
    await act(async () => calls[0]?.outcome.resolve({ ...result(large), raster } as RenderResult));
    expect(calls[0]?.options).toMatchObject({ raster: { width: expect.any(Number), background: "#ffffff" } });
    const image = container.querySelector<HTMLImageElement>(".preview-sheet > img.preview-raster");
    expect([image?.getAttribute("src"), image?.width, image?.height, image?.alt]).toEqual([raster.dataUrl, 20, 20, "Rendered diagram"]);
    expect(container.querySelector(".preview-sheet svg")).toBeNull();
    expect(container.querySelector(".preview-note")?.textContent).toBe("Links open from the large preview.");
    expect(onSvg).toHaveBeenLastCalledWith(large);

    mounted?.rerender(<DiagramPreview {...props({ source: "short", onSvg })} />);
    await settleWith(calls[1], { svg: "<svg><text>short</text></svg>" });
    expect(container.querySelector("img")).toBeNull();
    expect(container.querySelector(".preview-note")).toBeNull();
    expect(container.querySelector(".preview-sheet")?.innerHTML).toBe('<svg xmlns="http://www.w3.org/2000/svg"><text>short</text></svg>');
  });
});
