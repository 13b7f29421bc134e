import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { exposeForAutomation } from "./automation/expose";
import { AppShell } from "./components/app/AppShell";
import { startApplication } from "./components/appStartup";
import { warmUpInTurn } from "./core/remote/remoteDiagramCore";
import { sharedDiagramCore } from "./core/sharedCore";
import "./styles.css";

const start = await startApplication();
exposeForAutomation(window, start);

const container = document.getElementById("root");
if (container === null) throw new Error('The page has no "root" element to mount into.');

createRoot(container).render(
  <StrictMode>
    <AppShell start={start} />
  </StrictMode>,
);

// Once the window has settled, the render host loads the engines in idle time, so that the first diagram
// of each language finds its engine ready. PlantUML's worker still starts with the first PlantUML diagram.
const ENGINE_WARM_UP_DELAY_MS = 3000;
setTimeout(() => void warmUpInTurn(sharedDiagramCore(), ["mermaid", "graphviz", "d2"]), ENGINE_WARM_UP_DELAY_MS);
