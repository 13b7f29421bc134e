import { describe, expect, it } from "vitest";
import { editorModelUri } from "./modelUri";

describe("editorModelUri", () => {
  it.each([
    ["doc-1", "mermaid", "inmemory://tessaline/doc-1.mmd"],
    ["doc-1", "plantuml", "inmemory://tessaline/doc-1.puml"],
    ["doc-1", "graphviz", "inmemory://tessaline/doc-1.dot"],
    ["doc-1", "d2", "inmemory://tessaline/doc-1.d2"],
    ["doc-1", "bpmn", "inmemory://tessaline/doc-1.txt"],
    ["flows/main chart", "mermaid", "inmemory://tessaline/flows%2Fmain%20chart.mmd"],
  ])("%s in %s", (id, language, uri) => {
    expect(editorModelUri(id, language)).toBe(uri);
  });

  const awkwardIds = ["a/b", "a b", "50%", "a#b", "a?b=c", "ü☃", "..", "a.mmd", "", "a%2Fb"];

  it.each(awkwardIds)("%j stays one path segment that decodes back to the id", (id) => {
    const url = new URL(editorModelUri(id, "mermaid"));
    expect(url.protocol).toBe("inmemory:");
    expect(url.host).toBe("tessaline");
    expect(url.hash).toBe("");
    expect(url.search).toBe("");
    const segments = url.pathname.split("/");
    expect(segments).toHaveLength(2);
    expect(decodeURIComponent(segments[1]!.replace(/\.mmd$/, ""))).toBe(id);
  });

  it("gives different ids different URIs", () => {
    const uris = new Set(awkwardIds.map((id) => editorModelUri(id, "mermaid")));
    expect(uris.size).toBe(awkwardIds.length);
  });
});
