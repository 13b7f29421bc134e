import { describe, expect, it } from "vitest";
import { defaultSettings } from "../../foundations/settings";
import { defaultWorkspace } from "../../foundations/workspace";
import {
  canExport,
  EMPTY_RENDER,
  renderFailed,
  renderForActivation,
  renderForApply,
  renderForCommand,
  renderForEdit,
  renderSucceeded,
  togglePanel,
  withDocument,
  withPaneFraction,
} from "./shellState";

describe("rendering state", () => {
  const workspace = defaultWorkspace();
  const active = workspace.documents[0]!;
  const rendered = renderSucceeded(renderForActivation(EMPTY_RENDER, active), "<svg/>");

  it("renders an activated document's text under its own id, so its picture is never another document's", () => {
    expect(rendered).toMatchObject({ renderSource: active.source, renderDocumentId: active.id, lastSvg: "<svg/>" });
    expect(renderForActivation(rendered, undefined)).toEqual({ renderSource: "", renderNonce: 2, lastSvg: "", renderError: null });
  });

  it("exports only the current document's picture, rendered without error", () => {
    expect(canExport(rendered, workspace)).toBe(true);
    expect(canExport({ ...rendered, lastSvg: "" }, workspace)).toBe(false);
    expect(canExport(renderFailed(rendered, "Render error"), workspace)).toBe(false);
    const edited = withDocument(workspace, active.id, { source: `${active.source}\n  X --> Y`, dirty: true });
    expect(canExport(rendered, edited)).toBe(false);
  });

  it("with live rendering off, an edit keeps the picture's source and blocks exports until Render", () => {
    const typed = `${active.source}\n  X --> Y`;
    const edited = withDocument(workspace, active.id, { source: typed, dirty: true });
    const afterEdit = renderForEdit(rendered, typed, false);
    expect(afterEdit.renderSource).toBe(active.source);
    expect(canExport(afterEdit, edited)).toBe(false);
    const afterRender = renderSucceeded(renderForCommand(afterEdit, typed), "<svg>new</svg>");
    expect(afterRender.renderNonce).toBe(rendered.renderNonce + 1);
    expect(canExport(afterRender, edited)).toBe(true);
  });

  it("with live rendering on, an edit renders the text at once", () => {
    expect(renderForEdit(rendered, "graph LR", true)).toEqual({ ...rendered, renderSource: "graph LR", lastSvg: "" });
  });

  it("an applied AI text renders even with live rendering off", () => {
    const applied = renderForApply(rendered, "flowchart TD\n  A --> B");
    expect(applied.renderSource).toBe("flowchart TD\n  A --> B");
    expect(applied.renderNonce).toBe(rendered.renderNonce + 1);
  });

  it.each([
    ["a failure text clears the picture", "Render error", "", "Render error"],
    ["no failure keeps the picture", null, "<svg/>", null],
  ])("%s", (_case, error, svg, renderError) => {
    const next = renderFailed(rendered, error);
    expect(next.lastSvg).toBe(svg);
    expect(next.renderError).toBe(renderError);
  });
});

describe("settings and panels", () => {
  it.each([
    ["ai", 0.9, 0.36],
    ["ai", 0.01, 0.16],
    ["sidebar", 0.25, 0.25],
    ["editor", Number.NaN, 0.5],
  ] as const)("pane %s set to %s becomes %s", (pane, value, fraction) => {
    expect(withPaneFraction(defaultSettings(), pane, value).layout[pane]).toBe(fraction);
  });

  it.each([
    [null, "templates", "templates"],
    ["templates", "templates", null],
    ["cloud", "settings", "settings"],
  ] as const)("panel %s, button %s → %s", (current, pressed, next) => {
    expect(togglePanel(current, pressed)).toBe(next);
  });
});
