import { describe, expect, it } from "vitest";
import type { DiagramDiagnostic } from "./diagnostics";
import { DiagramError, DiagramTimeoutError } from "./errors";
import { renderErrorText } from "./errorText";

function diagnostic(message: string): DiagramDiagnostic {
  return { severity: "error", code: "GRAPHVIZ_RENDER_ERROR", message, engine: "graphviz" };
}

describe("renderErrorText", () => {
  it.each<[string, unknown, string]>([
    [
      "the diagnostics' messages, one per line, skipping empty ones",
      new DiagramError("Graphviz could not render the diagram.", "graphviz", [
        diagnostic("syntax error in line 1"),
        diagnostic(""),
        diagnostic("near '}'"),
      ]),
      "syntax error in line 1\nnear '}'",
    ],
    ["the diagnostic of a named diagram error", new DiagramTimeoutError("d2", 15000), "Rendering exceeded 15000 ms."],
    ["the message of a diagram error without diagnostics", new DiagramError("No renderer.", "d2"), "No renderer."],
    ["the message of a plain error", new TypeError("svg is not well formed"), "svg is not well formed"],
    ["diagnostics on a plain object", { diagnostics: [diagnostic("from a worker")] }, "from a worker"],
    ["a string as it is", "worker crashed", "worker crashed"],
    ["a number as text", 42, "42"],
    ["undefined as text", undefined, "undefined"],
    ["null as text", null, "null"],
  ])("shows %s", (_label, failure, text) => {
    expect(renderErrorText(failure)).toBe(text);
  });
});
