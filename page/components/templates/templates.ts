/** The ready-made diagrams a new document can start from, in gallery order. */

import type { DiagramLanguage } from "../../foundations/languages";

export interface DiagramTemplate {
  readonly id: string;
  /** Shown as is, in every interface language. */
  readonly name: string;
  /** Shown as is, in every interface language. */
  readonly category: string;
  readonly language: DiagramLanguage;
  readonly source: string;
}

/** What starting a document from a template needs. */
export type TemplateChoice = Pick<DiagramTemplate, "source" | "name" | "language">;

function template(
  id: string,
  name: string,
  category: string,
  language: DiagramLanguage,
  lines: readonly string[],
): DiagramTemplate {
  return Object.freeze({ id, name, category, language, source: lines.join("\n") });
}

export const TEMPLATES: readonly DiagramTemplate[] = Object.freeze([
  template("flow-basic", "Flowchart", "General", "mermaid", [
    "flowchart TD",
    "  A[Idea] --> B{Ready?}",
    "  B -- Yes --> C[Build]",
    "  B -- No --> D[Refine]",
    "  D --> A",
    "  C --> E[Ship]",
  ]),
  template("sequence-api", "API Sequence", "Software", "mermaid", [
    "sequenceDiagram",
    "  participant U as User",
    "  participant A as App",
    "  participant S as Service",
    "  U->>A: Open diagram",
    "  A->>S: Load data",
    "  S-->>A: Diagram source",
    "  A-->>U: Render preview",
  ]),
  // The program's own layers: the page, the Mermaid library and the bridge to the native shell.
  template("architecture", "Architecture", "Software", "mermaid", [
    "flowchart LR",
    "  UI[React UI] --> Core[Diagram Core]",
    "  Core --> Mermaid[Mermaid.js]",
    "  UI --> Bridge[Desktop bridge]",
    "  Bridge --> FS[Filesystem]",
    "  Bridge --> OS[Windows / Linux]",
  ]),
  template("state", "State Diagram", "General", "mermaid", [
    "stateDiagram-v2",
    "  [*] --> Editing",
    "  Editing --> Rendering",
    "  Rendering --> Editing",
    "  Rendering --> Exported",
    "  Exported --> [*]",
  ]),
  template("d2-architecture", "System Architecture", "Software", "d2", [
    "direction: right",
    "",
    "client: Client",
    "edge: Edge API",
    "services: {",
    "  api: API service",
    "  worker: Background worker",
    "}",
    "data: {",
    "  db: Database { shape: cylinder }",
    "  cache: Cache { shape: cylinder }",
    "}",
    "",
    "client -> edge -> services.api",
    "services.api -> services.worker: jobs",
    "services.api -> data.db: read/write",
    "services.worker -> data.cache: warm",
  ]),
  template("d2-sequence", "Request Sequence", "Software", "d2", [
    "direction: down",
    "",
    "user: User { shape: person }",
    "app: Desktop app",
    "renderer: D2 renderer",
    "file: SVG export { shape: page }",
    "",
    "user -> app: edit D2",
    "app -> renderer: compile",
    "renderer -> app: preview SVG",
    "app -> file: export",
  ]),
  template("d2-data-model", "Data Model", "Database", "d2", [
    "users: {",
    "  shape: sql_table",
    "  id: int { constraint: primary_key }",
    "  email: varchar",
    "}",
    "diagrams: {",
    "  shape: sql_table",
    "  id: int { constraint: primary_key }",
    "  user_id: int",
    "  source: text",
    "}",
    "users.id -> diagrams.user_id",
  ]),
  template("plantuml-sequence", "Service Sequence", "Software", "plantuml", [
    "@startuml",
    "actor User",
    "participant App",
    "participant API",
    "database Database",
    "",
    "User -> App: Open dashboard",
    "App -> API: Request data",
    "API -> Database: Query",
    "Database --> API: Results",
    "API --> App: Response",
    "App --> User: Render dashboard",
    "@enduml",
  ]),
  template("graphviz-architecture", "Graph Architecture", "Software", "graphviz", [
    "digraph Architecture {",
    "  rankdir=LR;",
    '  graph [pad="0.3", nodesep="0.5"];',
    '  node [shape=box, style="rounded,filled", fillcolor="#e0f2fe", color="#0284c7"];',
    "  Client -> Gateway -> API;",
    "  API -> Database;",
    "  API -> Worker;",
    "  Worker -> Queue;",
    "}",
  ]),
]);

/** The three fields the new-document-from-template command takes. */
export function templateChoice(template: DiagramTemplate): TemplateChoice {
  return { source: template.source, name: template.name, language: template.language };
}
