import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { exposeForAutomation } from "./automation/expose";
import { AppShell } from "./components/app/AppShell";
import { startApplication } from "./components/appStartup";
import "./styles.css";

const start = startApplication();
exposeForAutomation(window, start);

const container = document.getElementById("root");
if (container === null) throw new Error('The page has no "root" element to mount into.');

createRoot(container).render(
  <StrictMode>
    <AppShell start={start} />
  </StrictMode>,
);
