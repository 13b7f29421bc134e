import { applyPreviewBackground, BACKGROUND_ATTRIBUTE, backgroundColorFor, hasBackgroundMarker } from "./background";
import { escapeAttributeValue, insertIntoRootTag } from "./rootTag";

// A start tag of the given element, reading quoted attribute values whole.
const startTags = (name: string) => new RegExp(`<${name}(?=[\\s/>])(?:[^>"']|"[^"]*"|'[^']*')*>`, "gi");
const GRAPH_ID = /\sid\s*=\s*(?:"graph0"|'graph0')/i;
const FILL = /(\sfill\s*=\s*)(?:"[^"]*"|'[^']*')/i;

/**
 * Graphviz paints its own background as the first `polygon` of the graph group. Recolouring that polygon
 * keeps the drawing's margins right; the root element is marked so no other background is added. An SVG
 * without that polygon gets the usual background rectangle.
 */
export function applyGraphvizBackground(svg: string, name?: string): string {
  const colour = backgroundColorFor(name);
  if (name === undefined || colour === undefined || hasBackgroundMarker(svg)) return svg;

  const groups = startTags("g");
  let graph = groups.exec(svg);
  while (graph && !GRAPH_ID.test(graph[0])) graph = groups.exec(svg);
  if (graph) {
    const after = graph.index + graph[0].length;
    const polygons = startTags("polygon");
    polygons.lastIndex = after;
    for (let polygon = polygons.exec(svg); polygon; polygon = polygons.exec(svg)) {
      const fill = FILL.exec(polygon[0]);
      if (!fill) continue;
      const quote = polygon[0][fill.index + (fill[1] as string).length] as string;
      const start = polygon.index + fill.index;
      const end = start + fill[0].length;
      const recoloured = `${svg.slice(0, start)}${fill[1]}${quote}${colour}${quote}${svg.slice(end)}`;
      return insertIntoRootTag(recoloured, ` ${BACKGROUND_ATTRIBUTE}="${escapeAttributeValue(name)}"`);
    }
  }
  return applyPreviewBackground(svg, name);
}
