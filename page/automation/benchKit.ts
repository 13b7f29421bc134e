/**
 * Raw library calls for the render bench: the same sources rendered by Mermaid, Viz.js and D2 directly,
 * without Diagram Core around them, so the pipeline's own cost can be told apart. And, for the insert
 * bench, the preview's own preparation of a picture's text.
 */

import { d2RenderOptions, mermaidConfiguration, styleGraphvizSource } from "../core/engines";
import type { RenderOptions } from "../core/contract";

export { boundTextRuns } from "../core/svg/textRuns";

type RawRenderer = (source: string, options: RenderOptions) => Promise<string>;

interface RawViz {
  render(source: string, options: object): { status: string; output?: string };
}
interface RawD2 {
  compile(source: string, options: object): Promise<{ diagram: unknown; renderOptions?: object }>;
  render(diagram: unknown, options: object): Promise<string>;
}

let vizInstance: Promise<RawViz> | undefined;
let d2Instance: Promise<RawD2> | undefined;
let counter = 0;

const renderers: Record<string, RawRenderer> = {
  async mermaid(source, options) {
    const mermaid = (await import("mermaid")).default;
    mermaid.initialize(mermaidConfiguration(options));
    counter += 1;
    return (await mermaid.render(`bench-raw-${counter}`, source)).svg;
  },
  async graphviz(source, options) {
    vizInstance ??= import("@viz-js/viz").then((viz) => viz.instance() as Promise<unknown> as Promise<RawViz>);
    const viz = await vizInstance;
    // With the palette's statements the pipeline puts in, so the library lays out the same graph.
    const styled = styleGraphvizSource(source, options).source;
    const result = viz.render(styled, { format: "svg", engine: options.layout ?? "dot" });
    if (result.status !== "success" || !result.output) throw new Error("Graphviz failed");
    return result.output;
  },
  async d2(source, options) {
    d2Instance ??= import("@terrastruct/d2").then(({ D2 }) => new D2() as unknown as RawD2);
    const d2 = await d2Instance;
    const d2Options = d2RenderOptions(options);
    const compiled = await d2.compile(source, { ...d2Options });
    return d2.render(compiled.diagram, { ...compiled.renderOptions, ...d2Options });
  },
};

/** Renders with the raw library; answers the time the library took and the SVG's length. */
export async function rawRender(language: string, source: string, options: RenderOptions = {}) {
  const render = renderers[language];
  if (render === undefined) throw new Error(`no raw renderer for ${language}`);
  const started = performance.now();
  const svg = await render(source, options);
  return { ms: performance.now() - started, bytes: svg.length };
}
