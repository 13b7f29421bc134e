// Diagram sources the end-to-end tests and the bench render: the workspace samples, the template gallery's
// Mermaid, Graphviz and D2 templates, and hostile sources per language.
export const samples = {
  mermaid: [
    "flowchart TD",
    "  A[Tessaline Desktop] --> B[Edit Mermaid]",
    "  B --> C[Preview]",
    "  C --> D{Export}",
    "  D -->|SVG| E[Vector]",
    "  D -->|PNG| F[Image]",
    "  A --> G[Windows]",
    "  A --> H[Linux]",
  ].join("\n"),
  graphviz: [
    "digraph Tessaline {",
    "  rankdir=LR;",
    "  node [shape=box, style=rounded];",
    '  Editor -> Renderer [label="source"];',
    '  Renderer -> Preview [label="SVG"];',
    '  Preview -> Export [label="SVG / PNG"];',
    "}",
  ].join("\n"),
  plantuml: [
    "@startuml",
    "title Tessaline Desktop",
    "actor User",
    "participant Editor",
    "participant Renderer",
    "",
    "User -> Editor: Edit PlantUML",
    "Editor -> Renderer: Render diagram",
    "Renderer --> User: Preview / export",
    "@enduml",
  ].join("\n"),
  d2: ["direction: right", "", "editor: Edit D2", "preview: Local preview", "export: Export SVG / PNG", "", "editor -> preview -> export"].join("\n"),
};

export const templates = [
  ["flow-basic", "mermaid", ["flowchart TD", "  A[Idea] --> B{Ready?}", "  B -- Yes --> C[Build]", "  B -- No --> D[Refine]", "  D --> A", "  C --> E[Ship]"]],
  ["sequence-api", "mermaid", ["sequenceDiagram", "  participant U as User", "  participant A as App", "  participant S as Service", "  U->>A: Open diagram", "  A->>S: Load data", "  S-->>A: Diagram source", "  A-->>U: Render preview"]],
  ["architecture", "mermaid", ["flowchart LR", "  UI[React UI] --> Core[Diagram Core]", "  Core --> Mermaid[Mermaid.js]", "  UI --> Bridge[Desktop bridge]", "  Bridge --> FS[Filesystem]", "  Bridge --> OS[Windows / Linux]"]],
  ["state", "mermaid", ["stateDiagram-v2", "  [*] --> Editing", "  Editing --> Rendering", "  Rendering --> Editing", "  Rendering --> Exported", "  Exported --> [*]"]],
  ["d2-architecture", "d2", ["direction: right", "", "client: Client", "edge: Edge API", "services: {", "  api: API service", "  worker: Background worker", "}", "data: {", "  db: Database { shape: cylinder }", "  cache: Cache { shape: cylinder }", "}", "", "client -> edge -> services.api", "services.api -> services.worker: jobs", "services.api -> data.db: read/write", "services.worker -> data.cache: warm"]],
  ["d2-sequence", "d2", ["direction: down", "", "user: User { shape: person }", "app: Desktop app", "renderer: D2 renderer", "file: SVG export { shape: page }", "", "user -> app: edit D2", "app -> renderer: compile", "renderer -> app: preview SVG", "app -> file: export"]],
  ["d2-data-model", "d2", ["users: {", "  shape: sql_table", "  id: int { constraint: primary_key }", "  email: varchar", "}", "diagrams: {", "  shape: sql_table", "  id: int { constraint: primary_key }", "  user_id: int", "  source: text", "}", "users.id -> diagrams.user_id"]],
  ["plantuml-sequence", "plantuml", ["@startuml", "actor User", "participant App", "participant API", "database Database", "", "User -> App: Open dashboard", "App -> API: Request data", "API -> Database: Query", "Database --> API: Results", "API --> App: Response", "App --> User: Render dashboard", "@enduml"]],
  ["graphviz-architecture", "graphviz", ["digraph Architecture {", "  rankdir=LR;", '  graph [pad="0.3", nodesep="0.5"];', '  node [shape=box, style="rounded,filled", fillcolor="#e0f2fe", color="#0284c7"];', "  Client -> Gateway -> API;", "  API -> Database;", "  API -> Worker;", "  Worker -> Queue;", "}"]],
].map(([id, language, lines]) => ({ id, language, source: lines.join("\n") }));

export const syntaxErrors = {
  mermaid: { source: "flowchart TD\n  A --> B\n  B -->", code: "MERMAID_RENDER_ERROR" },
  graphviz: { source: "digraph G {\n  a -> ;\n}", code: "GRAPHVIZ_RENDER_ERROR" },
  d2: { source: "a -> b\nc: {\n  d -> \n", code: "D2_RENDER_ERROR" },
};

// Links with script schemes and script callbacks, next to one safe link that must survive.
export const hostileSources = {
  mermaid: [
    "flowchart TD",
    "  A[Safe] --> B[Script] --> C[Callback] --> D[Data]",
    '  click A href "https://example.com/docs" _blank',
    '  click B href "javascript:alert(1)"',
    "  click C call alert(2)",
    '  click D href "data:text/html,<script>alert(3)</script>"',
  ].join("\n"),
  graphviz: [
    "digraph G {",
    '  safe [URL="https://example.com/docs"];',
    '  bad [URL="javascript:alert(1)"];',
    '  worse [href="vbscript:msgbox(2)", target="_top"];',
    '  data [href="data:text/html,<script>alert(3)</script>"];',
    "  safe -> bad -> worse -> data;",
    "}",
  ].join("\n"),
  d2: [
    "safe: Safe { link: https://example.com/docs }",
    "bad: Bad { link: javascript:alert(1) }",
    'worse: Worse { link: "data:text/html,<script>alert(3)</script>" }',
    "safe -> bad -> worse",
  ].join("\n"),
};

export const externalResources = {
  mermaid: "flowchart TD\n  A@{ img: 'https://example.com/logo.png', label: 'Logo' }",
  graphviz: 'digraph G { a [image="https://example.com/logo.png"]; }',
  d2: "server: { icon: https://icons.example.com/server.svg }",
};

// A class diagram whose layout takes PlantUML a few seconds: 200 classes, 400 pseudo-random associations.
// The tag (a comment) keeps renders of it apart in the cache.
export function slowPlantUml(tag = "", classes = 200) {
  let seed = 1;
  const next = () => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return (seed >>> 16) % classes;
  };
  const lines = ["@startuml", `' ${tag}`];
  for (let i = 0; i < classes; i += 1) lines.push(`class C${i}`);
  for (let i = 0; i < classes * 2; i += 1) lines.push(`C${next()} --> C${next()}`);
  lines.push("@enduml");
  return lines.join("\n");
}

// A Graphviz picture of exactly `width` × `height` CSS pixels: one fixed-size box and no padding
// (Graphviz sizes in points and inches; a CSS pixel is 0.75 point).
export function sizedGraphviz(width, height, label = "Sized") {
  const inches = (pixels) => (pixels * 0.75) / 72;
  return `digraph {\n  graph [pad=0];\n  node [shape=box, fixedsize=true, width=${inches(width)}, height=${inches(height)}, label="${label}"];\n  a\n}\n`;
}

// One Graphviz node whose label is `length` x's on one line, written as joined strings of 100 characters
// (200,000 characters make a file of about 206 KB).
export function wideLabelGraphviz(length) {
  const pieces = Array.from({ length: Math.ceil(length / 100) }, (_, i) => `"${"x".repeat(Math.min(100, length - i * 100))}"`);
  return `digraph { a [label=${pieces.join(" + ")}] }\n`;
}
