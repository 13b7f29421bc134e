import { describe, expect, it, vi } from "vitest";
import { imageExport, IMAGE_EXPORTS, sourceExport, type ImageFormat } from "./exportCommands";

const FORMATS: [ImageFormat, string][] = [
  ["svg", "Could not export SVG: disk full"],
  ["png", "Could not export PNG: disk full"],
  ["jpg", "Could not export JPG: disk full"],
  ["pdf", "Could not export PDF: disk full"],
  ["gif", "Could not export GIF: disk full"],
];

function exportsWith(run: (svg: string) => Promise<void>) {
  return Object.fromEntries(
    Object.entries(IMAGE_EXPORTS).map(([format, entry]) => [format, { ...entry, run }]),
  ) as typeof IMAGE_EXPORTS;
}

describe("imageExport", () => {
  it.each(FORMATS)("%s: refuses without a current render and starts nothing", async (format) => {
    const run = vi.fn(() => Promise.resolve());
    const setNotice = vi.fn();

    await imageExport(format, { canExport: false, lastSvg: "<svg/>" }, setNotice, exportsWith(run));

    expect(run).not.toHaveBeenCalled();
    expect(setNotice).toHaveBeenCalledWith("Render the current document successfully before exporting.");
  });

  it.each(FORMATS)("%s: exports lastSvg and clears the notice, or shows the format's failure", async (format, failure) => {
    const run = vi.fn(() => Promise.resolve());
    const setNotice = vi.fn();
    await imageExport(format, { canExport: true, lastSvg: "<svg id='x'/>" }, setNotice, exportsWith(run));
    expect(run).toHaveBeenCalledWith("<svg id='x'/>");
    expect(setNotice).toHaveBeenLastCalledWith(null);

    const failing = () => Promise.reject(new Error("disk full"));
    await imageExport(format, { canExport: true, lastSvg: "<svg/>" }, setNotice, exportsWith(failing));
    expect(setNotice).toHaveBeenLastCalledWith(failure);
  });

  it("turns a failure thrown before the export's first step into the notice as well", async () => {
    const setNotice = vi.fn();
    const throwing = () => {
      throw new Error("no canvas");
    };
    await imageExport("gif", { canExport: true, lastSvg: "<svg/>" }, setNotice, exportsWith(throwing));
    expect(setNotice).toHaveBeenLastCalledWith("Could not export GIF: no canvas");
  });
});

describe("sourceExport", () => {
  it("exports the document's text in its language whatever the render state", async () => {
    const run = vi.fn(() => Promise.resolve());
    const setNotice = vi.fn();

    await sourceExport({ source: "@startuml\n@enduml", language: "plantuml" }, setNotice, run);

    expect(run).toHaveBeenCalledWith("@startuml\n@enduml", "plantuml");
    expect(setNotice).toHaveBeenLastCalledWith(null);
  });

  it("shows the source failure with the shell's message", async () => {
    const setNotice = vi.fn();
    await sourceExport({ source: "a", language: "d2" }, setNotice, () => Promise.reject({ message: "Permission denied" }));
    expect(setNotice).toHaveBeenLastCalledWith("Could not export the source file: Permission denied");
  });
});
