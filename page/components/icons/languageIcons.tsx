import type { ReactNode } from "react";
import type { DiagramLanguage } from "../../foundations/languages";
import { DocumentIcon } from "./fileIcons";
import { IconFrame, type IconComponent, type IconProps } from "./IconFrame";

/** Mermaid: a flowing letter M. */
export function MermaidIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <path d="M2.5 12.5V4.2c0-.5.6-.8 1-.4L8 8.5l4.5-4.7c.4-.4 1-.1 1 .4v8.3" />
    </IconFrame>
  );
}

/** PlantUML: a class box with its compartments. */
export function PlantUmlIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <rect x="2.5" y="2.5" width="11" height="11" rx="1.5" />
      <path d="M2.5 6h11M2.5 9.5h11M5 11.5h4" />
    </IconFrame>
  );
}

/** Graphviz: two nodes joined by a directed edge. */
export function GraphvizIcon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <ellipse cx="8" cy="3.75" rx="4.5" ry="2" />
      <ellipse cx="8" cy="12.25" rx="4.5" ry="2" />
      <path d="M8 5.75v4.5M6.5 8.75 8 10.25l1.5-1.5" />
    </IconFrame>
  );
}

/** D2: two shapes linked across. */
export function D2Icon({ className }: IconProps) {
  return (
    <IconFrame className={className}>
      <rect x="1.5" y="1.5" width="6" height="5" rx="1" />
      <rect x="8.5" y="9.5" width="6" height="5" rx="1" />
      <path d="M4.5 6.5v3.5a1.5 1.5 0 0 0 1.5 1.5h2.5" />
    </IconFrame>
  );
}

export const LANGUAGE_ICONS: Readonly<Record<DiagramLanguage, IconComponent>> = {
  mermaid: MermaidIcon,
  plantuml: PlantUmlIcon,
  graphviz: GraphvizIcon,
  d2: D2Icon,
};

/** The icon of a diagram language; a plain document for a language this build does not know. */
export function LanguageIcon({ language, className }: IconProps & { readonly language: string }): ReactNode {
  const Icon = (LANGUAGE_ICONS as Readonly<Record<string, IconComponent>>)[language] ?? DocumentIcon;
  return <Icon className={className} />;
}
