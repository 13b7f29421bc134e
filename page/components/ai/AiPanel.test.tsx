// @vitest-environment jsdom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { askAboutDiagram, fixDiagram, generateDiagram, type SendChat } from "../../ai";
import { defaultSettings, type AppSettings } from "../../foundations/settings";
import { AiPanel, type AiPanelProps } from "./AiPanel";
import type { AiActions } from "./panelRequests";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const SOURCE = "graph TD\n  A --> B";

let host: HTMLDivElement;
let root: Root;
/** Animation frames wait here until a test lets them run. */
let frames: Map<number, FrameRequestCallback>;

beforeEach(() => {
  host = document.createElement("div");
  document.body.append(host);
  root = createRoot(host);
  frames = new Map();
  let nextFrame = 1;
  vi.stubGlobal("requestAnimationFrame", (callback: FrameRequestCallback) => {
    const id = nextFrame++;
    frames.set(id, callback);
    return id;
  });
  vi.stubGlobal("cancelAnimationFrame", (id: number) => frames.delete(id));
});

afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

function runFrames() {
  const pending = [...frames.values()];
  frames.clear();
  pending.forEach((callback) => callback(0));
}

function settingsWith(fields: Partial<AppSettings> = {}): AppSettings {
  return { ...defaultSettings(), model: "llama3", ...fields };
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

function fakeActions(fields: Partial<AiActions> = {}): AiActions {
  return {
    generate: vi.fn<AiActions["generate"]>(async () => "graph LR\n  X --> Y"),
    fix: vi.fn<AiActions["fix"]>(async () => "graph TD\n  A --> C"),
    ask: vi.fn<AiActions["ask"]>(async () => "It draws two boxes."),
    ...fields,
  };
}

/** The real actions, talking to a stand-in client. */
function actionsSending(send: SendChat): AiActions {
  return {
    generate: (settings, language, description) => generateDiagram(settings, language, description, send),
    fix: (settings, language, source, renderError, intent) => fixDiagram(settings, language, source, renderError, intent, send),
    ask: (settings, language, source, question) => askAboutDiagram(settings, language, source, question, send),
  };
}

function renderPanel(fields: Partial<AiPanelProps> = {}) {
  let props: AiPanelProps = {
    source: SOURCE,
    language: "mermaid",
    renderError: null,
    settings: settingsWith(),
    collapsed: false,
    onToggleCollapsed: vi.fn(),
    onApply: vi.fn(),
    actions: fakeActions(),
    ...fields,
  };
  act(() => root.render(<AiPanel {...props} />));
  return {
    props,
    rerender(more: Partial<AiPanelProps>) {
      props = { ...props, ...more };
      act(() => root.render(<AiPanel {...props} />));
    },
  };
}

const query = <T extends Element = HTMLElement>(selector: string) => host.querySelector<T>(selector);
const tabs = () => [...host.querySelectorAll<HTMLButtonElement>(".ai-tab")];
const input = () => query<HTMLTextAreaElement>(".ai-input")!;
const primary = () => query<HTMLButtonElement>(".ai-primary")!;
const apply = () => query<HTMLButtonElement>(".ai-apply")!;
const entries = () =>
  [...host.querySelectorAll(".ai-entry")].map((entry) => [
    entry.querySelector(".ai-entry-role")?.textContent,
    entry.classList.contains("is-user") ? entry.querySelector(".ai-entry-text")?.textContent : entry.querySelector(".markdown-content")?.innerHTML,
  ]);

function openTab(name: "Generate" | "Ask" | "Fix") {
  act(() => tabs().find((tab) => tab.textContent === name)!.click());
}

function type(text: string) {
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value")!.set!.call(input(), text);
    input().dispatchEvent(new Event("input", { bubbles: true }));
  });
}

/** Clicks the primary button and lets the request's promise settle. */
async function runPrimary() {
  await act(async () => primary().click());
}

describe("AiPanel layout", () => {
  it("shows the collapse button and the named tab strip with Generate selected", () => {
    const { props } = renderPanel();
    const collapse = query<HTMLButtonElement>(".ai-collapse")!;
    expect([collapse.textContent, collapse.getAttribute("aria-expanded"), collapse.getAttribute("aria-label"), collapse.title]).toEqual([
      "›",
      "true",
      "Collapse AI panel",
      "Collapse AI panel",
    ]);
    expect(query("[role=tablist]")?.getAttribute("aria-label")).toBe("AI tools");
    expect(tabs().map((tab) => [tab.textContent, tab.getAttribute("aria-selected")])).toEqual([
      ["Generate", "true"],
      ["Ask", "false"],
      ["Fix", "false"],
    ]);
    expect(query("[role=tabpanel]")?.getAttribute("aria-labelledby")).toBe(tabs()[0]!.id);
    act(() => collapse.click());
    expect(props.onToggleCollapsed).toHaveBeenCalledOnce();
  });

  it("collapsed, shows only the expand button and the panel's name", () => {
    const { props } = renderPanel({ collapsed: true });
    const expand = query<HTMLButtonElement>(".ai-collapse")!;
    expect([expand.textContent, expand.getAttribute("aria-expanded"), expand.getAttribute("aria-label")]).toEqual([
      "‹",
      "false",
      "Expand AI panel",
    ]);
    expect(query(".ai-collapsed-label")?.textContent).toBe("AI tools");
    expect(host.querySelectorAll("button")).toHaveLength(1);
    expect(query(".ai-input")).toBeNull();
    act(() => expand.click());
    expect(props.onToggleCollapsed).toHaveBeenCalledOnce();
  });

  it.each([
    ["ArrowRight", "Ask"],
    ["ArrowLeft", "Fix"],
    ["End", "Fix"],
    ["Home", "Generate"],
  ])("%s on the tab strip selects and focuses %s", (key, selected) => {
    renderPanel();
    act(() => tabs()[0]!.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true })));
    const active = tabs().find((tab) => tab.getAttribute("aria-selected") === "true")!;
    expect(active.textContent).toBe(selected);
    expect(document.activeElement).toBe(active);
    expect(tabs().map((tab) => tab.tabIndex)).toEqual(tabs().map((tab) => (tab === active ? 0 : -1)));
  });

  it.each([
    ["Generate", "Describe the diagram you want", "e.g. a customer sign-in flow in D2", null],
    ["Ask", null, "Ask a question about this diagram", "Ask a question about this diagram"],
    ["Fix", null, "Optional intent for the repair", "Repair intent"],
  ] as const)("the %s tab's input has its label and hint", (tab, label, hint, ariaLabel) => {
    renderPanel({ language: "d2" });
    openTab(tab);
    expect(input().placeholder).toBe(hint);
    expect(input().getAttribute("aria-label")).toBe(ariaLabel);
    expect(label === null ? null : query(`label[for="${input().id}"]`)?.textContent).toBe(label);
  });
});

describe("AiPanel primary buttons", () => {
  it.each([
    ["the built-in engine", { provider: "localEngine", model: "llama3" }],
    ["a blank model", { provider: "ollama", model: "   " }],
  ] as const)("with %s every primary button is disabled, shows the configure hint and sends nothing", (_case, fields) => {
    const actions = fakeActions();
    renderPanel({ settings: settingsWith(fields), actions });
    for (const [tab, text] of [
      ["Generate", "Generate"],
      ["Ask", "Send"],
      ["Fix", "Fix"],
    ] as const) {
      openTab(tab);
      type("a customer sign-in flow");
      expect([primary().textContent, primary().title, primary().disabled]).toEqual([
        text,
        "Configure a model from the system Settings menu",
        true,
      ]);
      act(() => primary().click());
    }
    expect([actions.generate, actions.ask, actions.fix].map((action) => vi.mocked(action).mock.calls.length)).toEqual([0, 0, 0]);
  });

  it.each([
    ["Generate", "", true],
    ["Generate", " \n ", true],
    ["Generate", "a queue", false],
    ["Ask", "\t", true],
    ["Ask", "why?", false],
    ["Fix", "", false],
    ["Fix", "keep colours", false],
  ] as const)("configured, %s with input %j is disabled: %s", (tab, text, disabled) => {
    renderPanel();
    openTab(tab);
    type(text);
    expect(primary().disabled).toBe(disabled);
    expect(primary().title).toBe(primary().textContent);
  });

  it("while a request runs, reads Working… and disables every request and Apply", async () => {
    const reply = deferred<string>();
    const actions = fakeActions({ fix: vi.fn(() => reply.promise) });
    renderPanel({ actions });
    openTab("Fix");
    act(() => primary().click());
    expect([primary().textContent, primary().title, primary().disabled, apply().disabled]).toEqual([
      "Working…",
      "Fix",
      true,
      true,
    ]);
    openTab("Ask");
    type("why?");
    expect([primary().textContent, primary().disabled]).toEqual(["Working…", true]);
    act(() => primary().click());
    expect(actions.ask).not.toHaveBeenCalled();
    await act(async () => reply.resolve("graph TD"));
    expect([primary().textContent, primary().disabled]).toEqual(["Send", false]);
  });
});

describe("AiPanel proposals", () => {
  it("Generate sends the description as typed, shows the proposal, and Apply hands it on and clears it", async () => {
    const settings = settingsWith();
    const actions = fakeActions();
    const { props } = renderPanel({ settings, actions, language: "mermaid" });
    expect(apply().disabled).toBe(true);
    type(" a queue ");
    await runPrimary();
    expect(actions.generate).toHaveBeenCalledExactlyOnceWith(settings, "mermaid", " a queue ");
    expect(query(".ai-proposal-heading")?.textContent).toBe("Generated Mermaid");
    expect(query("pre.ai-proposal-code")?.textContent).toBe("graph LR\n  X --> Y");
    expect(apply().disabled).toBe(false);
    act(() => apply().click());
    expect(props.onApply).toHaveBeenCalledExactlyOnceWith("graph LR\n  X --> Y");
    expect(query(".ai-proposal")).toBeNull();
    expect(apply().disabled).toBe(true);
    expect(input().value).toBe(" a queue ");
  });

  it("shows a Generate proposal on Fix under Proposed fix, keeps the input, and applies it there", async () => {
    const { props } = renderPanel();
    type("a queue");
    await runPrimary();
    openTab("Fix");
    expect(query(".ai-proposal-heading")?.textContent).toBe("Proposed fix");
    expect(query(".ai-proposal-code")?.textContent).toBe("graph LR\n  X --> Y");
    expect(input().value).toBe("a queue");
    act(() => apply().click());
    expect(props.onApply).toHaveBeenCalledExactlyOnceWith("graph LR\n  X --> Y");
    expect(query(".ai-placeholder-title")?.textContent).toBe("Review this diagram");
  });

  it("a reply that is only a code fence makes no proposal and leaves Apply disabled", async () => {
    const send = vi.fn<SendChat>(async () => "```mermaid\n```");
    renderPanel({ actions: actionsSending(send) });
    type("a queue");
    await runPrimary();
    expect(send).toHaveBeenCalledOnce();
    expect(query(".ai-proposal")).toBeNull();
    expect(query(".ai-error")).toBeNull();
    expect(apply().disabled).toBe(true);
  });

  it("Fix sends the source, every line of the render error and the intent, and the proposal loses its fence", async () => {
    const send = vi.fn<SendChat>(async () => "```mermaid\ngraph TD\n  A --> C\n```");
    renderPanel({ actions: actionsSending(send), renderError: "Parse error on line 2\nExpecting 'EOF'" });
    openTab("Fix");
    type("keep it small");
    await runPrimary();
    const user = send.mock.calls[0]?.[1][1]?.content;
    expect(user).toContain(`Diagram source:\n${SOURCE}\n`);
    expect(user).toContain("Render error:\nParse error on line 2\nExpecting 'EOF'\n");
    expect(user).toContain("User intent (optional):\nkeep it small\n");
    expect(query(".ai-proposal-code")?.textContent).toBe("graph TD\n  A --> C");
  });

  it.each([
    ["a render error", "Parse error", "Use Fix to ask your provider for a corrected version."],
    ["no render error", null, "Fix can improve the current Graphviz source."],
  ])("Fix with %s shows the placeholder hint", (_case, renderError, hint) => {
    renderPanel({ renderError, language: "graphviz" });
    openTab("Fix");
    expect(query(".ai-placeholder-glyph")?.textContent).toBe("⌘");
    expect(query(".ai-placeholder-text")?.textContent).toBe(hint);
  });

  it("a failed request shows its message, keeps the proposal, and the next request clears the message", async () => {
    const reply = deferred<string>();
    const fix = vi.fn<AiActions["fix"]>().mockRejectedValueOnce(new Error("404 Not Found")).mockReturnValueOnce(reply.promise);
    renderPanel({ actions: fakeActions({ fix }) });
    type("a queue");
    await runPrimary();
    openTab("Fix");
    await runPrimary();
    expect(query("[role=alert].ai-error")?.textContent).toBe("404 Not Found");
    expect(query(".ai-proposal-code")?.textContent).toBe("graph LR\n  X --> Y");
    expect(input().value).toBe("a queue");
    act(() => primary().click());
    expect(query(".ai-error")).toBeNull();
    await act(async () => reply.resolve("graph TD"));
    expect(query(".ai-proposal-code")?.textContent).toBe("graph TD");
  });
});

describe("AiPanel Ask", () => {
  it("appends the trimmed question and the answer and clears the input", async () => {
    const settings = settingsWith();
    const actions = fakeActions({
      ask: vi.fn<AiActions["ask"]>().mockResolvedValueOnce("Two **boxes**.").mockResolvedValueOnce("Line one\nline two"),
    });
    renderPanel({ settings, actions, language: "d2" });
    openTab("Ask");
    type("  What is this?  ");
    await runPrimary();
    expect(actions.ask).toHaveBeenLastCalledWith(settings, "d2", SOURCE, "  What is this?  ");
    expect(input().value).toBe("");
    type("And then?");
    await runPrimary();
    expect(entries()).toEqual([
      ["You", "What is this?"],
      ["Tessaline", "<p>Two <strong>boxes</strong>.</p>\n"],
      ["You", "And then?"],
      ["Tessaline", "<p>Line one<br>line two</p>\n"],
    ]);
    expect(query(".ai-placeholder")).toBeNull();
  });

  it("keeps the question and the conversation when asking fails", async () => {
    const ask = vi.fn<AiActions["ask"]>().mockResolvedValueOnce("Yes.").mockRejectedValueOnce(new Error("model not found"));
    renderPanel({ actions: fakeActions({ ask }) });
    openTab("Ask");
    type("Is it valid?");
    await runPrimary();
    type("Why?");
    await runPrimary();
    expect(input().value).toBe("Why?");
    expect(entries()).toEqual([
      ["You", "Is it valid?"],
      ["Tessaline", "<p>Yes.</p>\n"],
    ]);
    expect(query(".ai-error")?.textContent).toBe("model not found");
  });

  it("shows a user's markup as plain text", async () => {
    renderPanel();
    openTab("Ask");
    type("<b>bold</b> **stars**");
    await runPrimary();
    expect(query(".ai-entry.is-user .ai-entry-text")?.textContent).toBe("<b>bold</b> **stars**");
    expect(query(".ai-entry.is-user b")).toBeNull();
  });

  it("renders an answer with script and event-handler markup inert", async () => {
    const answer = [
      "Look: <img src=x onerror=\"window.hacked = true\"> <script>window.hacked = true</script>",
      "",
      "[click](javascript:window.hacked=true) <a href=\"https://example.com\" onclick=\"window.hacked = true\">ok</a>",
      "",
      "<svg><circle onload=\"window.hacked = true\"/></svg> **still formatted**",
    ].join("\n");
    renderPanel({ actions: fakeActions({ ask: vi.fn(async () => answer) }) });
    openTab("Ask");
    type("?");
    await runPrimary();
    const content = query(".ai-entry.is-answer .markdown-content")!;
    expect(content.querySelectorAll("script, svg, [onerror], [onclick], [onload]")).toHaveLength(0);
    expect([...content.querySelectorAll("a")].map((link) => link.getAttribute("href"))).not.toContain(
      "javascript:window.hacked=true",
    );
    expect(content.querySelector("strong")?.textContent).toBe("still formatted");
    expect((window as { hacked?: boolean }).hacked).toBeUndefined();
  });

  it.each([
    ["a render error shows its first line", { renderError: "Parse error on line 2\nExpecting 'EOF'" }, "I found a render error: Parse error on line 2"],
    ["configured", {}, "Uses your saved AI provider configuration."],
    ["unconfigured", { settings: settingsWith({ model: "" }) }, "Choose a provider and model in Settings to use AI tools."],
  ])("with an empty conversation the placeholder's status: %s", (_case, fields: Partial<AiPanelProps>, status) => {
    renderPanel(fields);
    openTab("Ask");
    expect(query(".ai-placeholder-glyph")?.textContent).toBe("◌");
    expect(query(".ai-placeholder-title")?.textContent).toBe("Ask about this diagram");
    expect(query(".ai-placeholder-text")?.textContent).toBe(status);
  });

  it("shows a request error in the placeholder status before anything else", async () => {
    const ask = vi.fn<AiActions["ask"]>(async () => {
      throw new Error("Connection refused");
    });
    renderPanel({ actions: fakeActions({ ask }), renderError: "Parse error" });
    openTab("Ask");
    type("why?");
    await runPrimary();
    expect(query(".ai-placeholder-text")?.textContent).toBe("Connection refused");
  });

  it("scrolls the conversation to its bottom in the next frame, cancelling a scroll still pending", async () => {
    renderPanel();
    openTab("Ask");
    expect(frames.size).toBe(1);
    const conversation = query(".ai-conversation")!;
    let scrollTop = 0;
    Object.defineProperty(conversation, "scrollHeight", { configurable: true, value: 640 });
    Object.defineProperty(conversation, "scrollTop", {
      configurable: true,
      get: () => scrollTop,
      set: (value: number) => {
        scrollTop = value;
      },
    });
    type("why?");
    await runPrimary();
    expect(frames.size).toBe(1);
    expect(scrollTop).toBe(0);
    runFrames();
    expect(scrollTop).toBe(640);
    openTab("Generate");
    expect(frames.size).toBe(0);
  });
});

describe("AiPanel lifetime", () => {
  it("keeps the tab, input, proposal and conversation through collapsing and a document switch", async () => {
    const { rerender } = renderPanel();
    type("a queue");
    await runPrimary();
    openTab("Ask");
    type("What is it?");
    await runPrimary();
    type("half a question");
    rerender({ collapsed: true });
    expect(query(".ai-entry")).toBeNull();
    rerender({ collapsed: false, source: "flowchart LR", language: "mermaid" });
    expect(tabs().find((tab) => tab.getAttribute("aria-selected") === "true")?.textContent).toBe("Ask");
    expect(input().value).toBe("half a question");
    expect(entries()).toEqual([
      ["You", "What is it?"],
      ["Tessaline", "<p>It draws two boxes.</p>\n"],
    ]);
    openTab("Generate");
    expect(query(".ai-proposal-code")?.textContent).toBe("graph LR\n  X --> Y");
  });
});
