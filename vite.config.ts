import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";

// The page is served by the desktop shell from tessaline-app://localhost/ under a content security
// policy without inline scripts, so the build must not emit any.
export default defineConfig({
  root: "page",
  base: "/",
  plugins: [react()],
  // Workers are modules too (the Graphviz worker awaits its instance at the top level).
  worker: { format: "es" },
  build: {
    outDir: "../build/page",
    emptyOutDir: true,
    assetsDir: "assets",
    target: "es2022",
    modulePreload: { polyfill: false },
    // The page with the editor, and the hidden render host page that draws the diagrams.
    rollupOptions: { input: { index: "page/index.html", renderHost: "page/render-host.html" } },
  },
});
