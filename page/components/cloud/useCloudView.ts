import { useEffect, useState } from "react";
import { ignoreFailure, type CloudPanelClient } from "./cloudPanelClient";
import { readCloudView, type CloudView } from "./cloudView";

/**
 * Follows the client while the panel is open: reads its state again after each change it reports and,
 * on opening, restores the session and loads the projects that are not loaded yet. A restore that fails
 * (at start, say) is simply tried again here; either way the projects are asked for afterwards.
 */
export function useCloudView(client: CloudPanelClient): CloudView {
  const [view, setView] = useState(() => readCloudView(client));

  useEffect(() => {
    const reread = () => setView(readCloudView(client));
    const unsubscribe = client.subscribe(reread);
    // A change between the first render and the subscription would otherwise go unseen.
    reread();
    const loadProjects = () => client.ensureProjects();
    ignoreFailure(client.restore().then(loadProjects, loadProjects));
    return unsubscribe;
  }, [client]);

  return view;
}
