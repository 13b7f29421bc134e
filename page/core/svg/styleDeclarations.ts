import { findTopLevelSemicolon, readIdentifier, skipBlanksAndComments } from "./cssSyntax";
import { scrubCss } from "./scrubCss";
import { ALLOWED_STYLE_PROPERTIES } from "./styleProperties";

function splitDeclarations(value: string): string[] {
  const declarations: string[] = [];
  let start = 0;
  for (;;) {
    const semicolon = findTopLevelSemicolon(value, start);
    if (semicolon < 0) break;
    declarations.push(value.slice(start, semicolon));
    start = semicolon + 1;
  }
  declarations.push(value.slice(start));
  return declarations;
}

function filterDeclaration(declaration: string): string | null {
  const property = readIdentifier(declaration, skipBlanksAndComments(declaration, 0));
  if (!property || !ALLOWED_STYLE_PROPERTIES.has(property.name)) return null;
  const colon = skipBlanksAndComments(declaration, property.end);
  if (declaration[colon] !== ":") return null;
  const value = scrubCss(declaration.slice(colon + 1)).trim();
  if (!value || value.includes("<")) return null;
  return `${property.name}:${value}`;
}

/**
 * Keeps the declarations of a `style` attribute whose property is allowed, with their values scrubbed,
 * written as "property:value" joined by ";".
 */
export function filterStyleDeclarations(value: string): string {
  return splitDeclarations(value)
    .map(filterDeclaration)
    .filter((declaration) => declaration !== null)
    .join(";");
}
