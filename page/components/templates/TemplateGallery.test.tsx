// @vitest-environment jsdom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { TemplateGallery } from "./TemplateGallery";
import { TEMPLATES } from "./templates";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let host: HTMLDivElement;
let root: Root;

beforeEach(() => {
  host = document.createElement("div");
  document.body.append(host);
  root = createRoot(host);
});

afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

function renderGallery() {
  const onClose = vi.fn();
  const onUse = vi.fn();
  act(() => root.render(<TemplateGallery onClose={onClose} onUse={onUse} />));
  return { onClose, onUse };
}

const cards = () => [...host.querySelectorAll<HTMLButtonElement>(".template-card")];

describe("TemplateGallery", () => {
  it("is a named panel with a title, a subtitle and a close button", () => {
    const { onClose, onUse } = renderGallery();
    const panel = host.querySelector(".template-gallery");
    expect(panel?.getAttribute("aria-label")).toBe("Templates");
    expect(host.querySelector(".template-gallery-title")?.textContent).toBe("Templates");
    expect(host.querySelector(".template-gallery-subtitle")?.textContent).toBe(
      "Start a new document from a ready-made diagram.",
    );
    const close = host.querySelector<HTMLButtonElement>(".template-gallery-close");
    expect(close?.getAttribute("aria-label")).toBe("Close templates");
    expect(close?.title).toBe("Close");
    expect(close?.textContent).toBe("✕");
    act(() => close?.click());
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onUse).not.toHaveBeenCalled();
  });

  it("shows one card per template in order, with the language's display name and the category", () => {
    renderGallery();
    expect(cards().map((card) => card.dataset["templateId"])).toEqual(TEMPLATES.map((template) => template.id));
    expect(
      cards().map((card) => [
        card.querySelector(".template-card-name")?.textContent,
        card.querySelector(".template-card-meta")?.textContent,
      ]),
    ).toEqual([
      ["Flowchart", "Mermaid · General"],
      ["API Sequence", "Mermaid · Software"],
      ["Architecture", "Mermaid · Software"],
      ["State Diagram", "Mermaid · General"],
      ["System Architecture", "D2 · Software"],
      ["Request Sequence", "D2 · Software"],
      ["Data Model", "D2 · Database"],
      ["Service Sequence", "PlantUML · Software"],
      ["Graph Architecture", "Graphviz · Software"],
    ]);
    expect(cards().every((card) => card.querySelector("svg") !== null)).toBe(true);
  });

  it.each(TEMPLATES.map((template, index) => [template.id, index] as const))(
    "choosing %s hands on its source, name and language and nothing else",
    (_id, index) => {
      const { onClose, onUse } = renderGallery();
      act(() => cards()[index]?.click());
      const template = TEMPLATES[index];
      expect(onUse.mock.calls).toEqual([
        [{ source: template?.source, name: template?.name, language: template?.language }],
      ]);
      expect(onClose).not.toHaveBeenCalled();
    },
  );
});
