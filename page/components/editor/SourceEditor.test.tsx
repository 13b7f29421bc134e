// @vitest-environment jsdom
/**
 * The source editor over the real Monaco, in jsdom. jsdom lacks a few browser pieces Monaco touches
 * (canvas drawing, resize observation, workers, media queries); stand-ins keep those quiet without
 * changing how the editor handles text.
 */
import { StrictMode, act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { loadMonaco } from "./loadMonaco";
import type { MonacoApi } from "./monacoRuntime";
import { SourceEditor, type SourceEditorProps } from "./SourceEditor";

let monaco: MonacoApi;
let systemDark = false;
const systemListeners = new Set<() => void>();

function setSystemDark(dark: boolean): void {
  systemDark = dark;
  for (const listener of [...systemListeners]) listener();
}

function installBrowserStandIns(): void {
  Object.assign(globalThis, { IS_REACT_ACT_ENVIRONMENT: true });
  Object.assign(globalThis.CSS ?? (globalThis.CSS = {} as typeof CSS), {
    escape: (text: string) => text.replace(/[^\w-]/g, (c) => `\\${c}`),
  });
  // Only the dark-scheme query can change; Monaco's own queries never match.
  window.matchMedia = (query: string) => {
    const followed = query === "(prefers-color-scheme: dark)";
    return {
      media: query,
      get matches() {
        return followed && systemDark;
      },
      addEventListener: (_type: string, listener: () => void) => {
        if (followed) systemListeners.add(listener);
      },
      removeEventListener: (_type: string, listener: () => void) => systemListeners.delete(listener),
      addListener: () => {},
      removeListener: () => {},
    } as unknown as MediaQueryList;
  };
  globalThis.ResizeObserver = class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
  // A worker that takes messages and never answers: the text services simply stay silent.
  globalThis.Worker = class extends EventTarget {
    postMessage() {}
    terminate() {}
  } as unknown as typeof Worker;
  const drawing: ProxyHandler<object> = {
    get: (_target, key) => (key === "measureText" ? () => ({ width: 0 }) : () => undefined),
    set: () => true,
  };
  HTMLCanvasElement.prototype.getContext = (() => new Proxy({}, drawing)) as never;
}

beforeAll(async () => {
  installBrowserStandIns();
  monaco = await loadMonaco();
}, 180_000);

let root: Root | undefined;
let container: HTMLElement | undefined;

afterEach(() => {
  act(() => root?.unmount());
  container?.remove();
  root = undefined;
  container = undefined;
  setSystemDark(false);
});

function props(overrides: Partial<SourceEditorProps> = {}): SourceEditorProps {
  return {
    documentId: "doc-a",
    language: "mermaid",
    value: "graph TD\n  A --> B",
    onChange: vi.fn(),
    theme: "light",
    fontSize: 14,
    ...overrides,
  };
}

async function mount(initial: SourceEditorProps) {
  container = document.createElement("div");
  document.body.append(container);
  root = createRoot(container);
  let current = initial;
  const render = (next: SourceEditorProps) =>
    root!.render(
      <StrictMode>
        <SourceEditor {...next} />
      </StrictMode>,
    );
  act(() => render(current));
  const placeholderShown = container.querySelector(".source-editor-loading") !== null;
  await act(async () => {});
  return {
    placeholderShown,
    host: container,
    async update(changes: Partial<SourceEditorProps>) {
      current = { ...current, ...changes };
      await act(async () => render(current));
    },
  };
}

function onlyEditor() {
  const editors = monaco.editor.getEditors();
  expect(editors).toHaveLength(1);
  return editors[0]!;
}

function onlyModel() {
  const models = monaco.editor.getModels();
  expect(models).toHaveLength(1);
  return models[0]!;
}

const type = (text: string) => act(() => onlyEditor().trigger("keyboard", "type", { text }));
const undo = () => act(() => onlyEditor().trigger("keyboard", "undo", null));

describe("SourceEditor", () => {
  it("shows a placeholder while loading, then an editor named after the language", async () => {
    const view = await mount(props({ language: "plantuml" }));
    expect(view.placeholderShown).toBe(true);
    expect(view.host.querySelector(".source-editor-loading")).toBeNull();
    expect(view.host.querySelector("textarea")?.getAttribute("aria-label")).toBe("PlantUML source editor");
  });

  it("gives the document a Markdown model under its own URI", async () => {
    await mount(props({ documentId: "flows/main chart", language: "graphviz", value: "digraph {}" }));
    const model = onlyModel();
    expect(model.getValue()).toBe("digraph {}");
    expect(model.getLanguageId()).toBe("markdown");
    expect(model.uri.scheme).toBe("inmemory");
    expect(model.uri.authority).toBe("tessaline");
    expect(model.uri.path).toBe("/flows/main chart.dot");
  });

  it("configures the editor as the pane needs it", async () => {
    await mount(props({ fontSize: 19 }));
    const editor = onlyEditor();
    const { EditorOption } = monaco.editor;
    expect(editor.getOption(EditorOption.minimap).enabled).toBe(false);
    expect(editor.getOption(EditorOption.fontSize)).toBe(19);
    expect(editor.getOption(EditorOption.wordWrap)).toBe("on");
    expect(editor.getOption(EditorOption.automaticLayout)).toBe(true);
    expect(editor.getOption(EditorOption.scrollBeyondLastLine)).toBe(false);
    expect(editor.getOption(EditorOption.padding).top).toBe(16);
  });

  it("reports the whole text after each edit through the newest callback", async () => {
    const first = vi.fn();
    const view = await mount(props({ value: "abc", onChange: first }));
    await type("x");
    expect(first).toHaveBeenLastCalledWith("xabc");

    const second = vi.fn();
    await view.update({ value: "xabc", onChange: second });
    await act(() => onlyEditor().trigger("keyboard", "editor.action.selectAll", null));
    await act(() => onlyEditor().trigger("keyboard", "deleteLeft", null));
    expect(second).toHaveBeenLastCalledWith("");
    expect(first).toHaveBeenCalledTimes(1);
  });

  it("replaces its text from outside as one undoable edit that is not reported", async () => {
    const onChange = vi.fn();
    const view = await mount(props({ value: "before", onChange }));
    await view.update({ value: "after\nfrom the assistant" });
    expect(onlyModel().getValue()).toBe("after\nfrom the assistant");
    expect(onChange).not.toHaveBeenCalled();

    await undo();
    expect(onlyModel().getValue()).toBe("before");
    expect(onChange).toHaveBeenLastCalledWith("before");
  });

  it("takes back its own reported text without an edit of its own", async () => {
    const onChange = vi.fn();
    const view = await mount(props({ value: "abc", onChange }));
    await type("x");
    await view.update({ value: "xabc" });
    await undo();
    expect(onlyModel().getValue()).toBe("abc");
  });

  it("starts afresh for another document and leaves no model behind", async () => {
    const onChange = vi.fn();
    const view = await mount(props({ documentId: "doc-a", value: "A", onChange }));
    await type("x");
    await view.update({ documentId: "doc-b", language: "d2", value: "B" });

    const model = onlyModel();
    expect(model.uri.path).toBe("/doc-b.d2");
    expect(model.getValue()).toBe("B");
    expect(view.host.querySelector("textarea")?.getAttribute("aria-label")).toBe("D2 source editor");
    onChange.mockClear();
    await undo();
    expect(onlyModel().getValue()).toBe("B");

    await view.update({ documentId: "doc-a", language: "mermaid", value: "xA" });
    await undo();
    expect(onlyModel().getValue()).toBe("xA");
    expect(onChange).not.toHaveBeenCalled();
  });

  it("applies font size changes to the living instance", async () => {
    const view = await mount(props({ fontSize: 14 }));
    const editor = onlyEditor();
    await view.update({ fontSize: 22 });
    expect(onlyEditor()).toBe(editor);
    expect(editor.getOption(monaco.editor.EditorOption.fontSize)).toBe(22);
  });

  it("follows the appearance setting and, under system, the live system scheme", async () => {
    const view = await mount(props({ theme: "dark" }));
    const editorClasses = () => view.host.querySelector(".monaco-editor")!.classList;
    expect(editorClasses()).toContain("vs-dark");

    await view.update({ theme: "light" });
    expect(editorClasses()).not.toContain("vs-dark");

    await view.update({ theme: "system" });
    expect(editorClasses()).not.toContain("vs-dark");
    await act(() => setSystemDark(true));
    expect(editorClasses()).toContain("vs-dark");
    await act(() => setSystemDark(false));
    expect(editorClasses()).not.toContain("vs-dark");
  });

  it("keeps the closed find widget out of the Tab order and restores it when reopened", async () => {
    const view = await mount(props());
    const editor = onlyEditor();
    const controls = () =>
      [
        ...view.host.querySelectorAll<HTMLElement>(
          '.find-widget :is(input, textarea, [tabindex], [role="button"], [role="checkbox"])',
        ),
      ];

    await act(() => editor.getAction("actions.find")!.run());
    const open = controls();
    expect(open.length).toBeGreaterThan(3);
    const tabIndexes = open.map((control) => control.getAttribute("tabindex"));
    expect(open.some((control) => control.tabIndex >= 0)).toBe(true);

    await act(() => editor.trigger("keyboard", "closeFindWidget", null));
    expect(controls().map((control) => control.tabIndex)).toEqual(open.map(() => -1));

    await act(() => editor.getAction("actions.find")!.run());
    expect(controls().map((control) => control.getAttribute("tabindex"))).toEqual(tabIndexes);
  });

  it("disposes the editor and its model when it goes away", async () => {
    await mount(props());
    expect(monaco.editor.getEditors()).toHaveLength(1);
    act(() => root?.unmount());
    root = undefined;
    expect(monaco.editor.getEditors()).toHaveLength(0);
    expect(monaco.editor.getModels()).toHaveLength(0);
  });
});
