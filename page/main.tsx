import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { exposeForAutomation } from "./automation/expose";
import { App } from "./components/App";
import "./styles.css";

exposeForAutomation(window);

const container = document.getElementById("root");
if (container === null) throw new Error('The page has no "root" element to mount into.');

createRoot(container).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
