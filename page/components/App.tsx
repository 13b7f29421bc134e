import { useEffect, useState } from "react";
import type { ApplicationStart } from "./appStartup";
import { activeDocument } from "../foundations/workspace";
import { displayName } from "../foundations/documents";

/** The application's root component. */
export function App({ start }: { start: ApplicationStart }) {
  const [settings, setSettings] = useState(start.initial.settings);
  const [workspace] = useState(start.initial.workspace);

  useEffect(() => {
    let mounted = true;
    void start.withSecrets.then((loaded) => {
      if (mounted) setSettings(loaded);
    });
    return () => {
      mounted = false;
    };
  }, [start]);

  const document = activeDocument(workspace);
  return (
    <main className="boot-screen" data-ready="true" data-theme={settings.theme}>
      <h1 className="boot-screen-title">Tessaline</h1>
      {document ? <p className="boot-screen-document">{displayName(document.name)}</p> : null}
    </main>
  );
}
