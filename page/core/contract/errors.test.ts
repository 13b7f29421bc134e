import { describe, expect, it } from "vitest";
import {
  DiagramAbortError,
  DiagramDisposedError,
  DiagramError,
  DiagramInitializeTimeoutError,
  DiagramLimitError,
  DiagramTimeoutError,
} from "./errors";

describe("DiagramError", () => {
  it("has no diagnostics and no cause unless given", () => {
    const error = new DiagramError("Broken.", "graphviz");
    expect(error).toBeInstanceOf(Error);
    expect(error.name).toBe("DiagramError");
    expect(error.message).toBe("Broken.");
    expect(error.language).toBe("graphviz");
    expect(error.diagnostics).toEqual([]);
    expect(error.cause).toBeUndefined();
  });

  it("keeps its own copy of the diagnostics and the cause", () => {
    const cause = new TypeError("inner");
    const diagnostics = [{ severity: "warning" as const, code: "GRAPHVIZ_WARNING", message: "w", engine: "graphviz" as const }];
    const error = new DiagramError("Broken.", "graphviz", diagnostics, { cause });
    diagnostics.pop();
    expect(error.diagnostics).toHaveLength(1);
    expect(error.cause).toBe(cause);
  });
});

describe("the named diagram errors", () => {
  it.each([
    [
      () => new DiagramTimeoutError("mermaid", 10000),
      "DiagramTimeoutError",
      "Rendering timed out after 10000 ms.",
      { severity: "error", code: "RENDER_TIMEOUT", message: "Rendering exceeded 10000 ms.", engine: "mermaid" },
    ],
    [
      () => new DiagramAbortError("d2"),
      "DiagramAbortError",
      "Rendering was aborted.",
      { severity: "info", code: "RENDER_ABORTED", message: "Rendering was aborted.", engine: "d2" },
    ],
    [
      () => new DiagramInitializeTimeoutError("plantuml", 250),
      "DiagramInitializeTimeoutError",
      "Loading the plantuml runtime exceeded 250 ms.",
      {
        severity: "error",
        code: "ENGINE_INITIALIZE_TIMEOUT",
        message: "Loading the plantuml runtime exceeded 250 ms.",
        engine: "plantuml",
      },
    ],
    [
      () => new DiagramLimitError("graphviz", "QUEUE_FULL", "Render queue limit of 16 reached."),
      "DiagramLimitError",
      "Render queue limit of 16 reached.",
      { severity: "error", code: "QUEUE_FULL", message: "Render queue limit of 16 reached.", engine: "graphviz" },
    ],
    [
      () => new DiagramDisposedError("mermaid"),
      "DiagramDisposedError",
      "Diagram Core has been disposed.",
      { severity: "error", code: "CORE_DISPOSED", message: "Diagram Core has been disposed.", engine: "mermaid" },
    ],
  ])("%#: %s", (make, name, message, diagnostic) => {
    const error = make();
    expect(error).toBeInstanceOf(DiagramError);
    expect(error.name).toBe(name);
    expect(error.message).toBe(message);
    expect(error.diagnostics).toEqual([diagnostic]);
    expect(error.language).toBe(diagnostic.engine);
  });

  it("does not make an initialisation time-out look like a render time-out", () => {
    expect(new DiagramInitializeTimeoutError("d2", 5)).not.toBeInstanceOf(DiagramTimeoutError);
  });
});
