import { useEffect, useRef, useState } from "react";
import { onFileChanged, watchFile } from "../../foundations/bridge";
import type { Workspace } from "../../foundations/workspace";
import { followDiskChange, type CommandPorts, type UnansweredDiskChange } from "../commands";

type DiskPorts = Pick<CommandPorts, "fileStamp" | "readDiagramFile" | "updateWorkspace" | "showReplacedText">;

/** Changes on disk settle this long before the file is looked at (editors write in several steps). */
const SETTLE_MS = 300;

/**
 * Watches the active document's file. A change made elsewhere is taken in at once when the document has
 * no unsaved edits; otherwise the change comes back, for the editor to offer "Reload from disk".
 * The file is also looked at when it becomes the watched one (it may have changed while closed).
 */
export function useDiskChanges(
  activePath: string | undefined,
  latest: () => { readonly workspace: Workspace; readonly isSaving: boolean },
  ports: DiskPorts,
): UnansweredDiskChange | null {
  const [changed, setChanged] = useState<UnansweredDiskChange | null>(null);
  const inputs = useRef({ latest, ports });
  inputs.current = { latest, ports };
  const look = useRef<(path: string) => void>(() => undefined);

  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    let ended = false;
    look.current = (path) => {
      clearTimeout(timer);
      timer = setTimeout(() => {
        const now = inputs.current.latest();
        // A save under way is writing this file itself: look once it is done and its stamp is known.
        if (now.isSaving) return look.current(path);
        followDiskChange(now.workspace, path, inputs.current.ports).then(
          (change) => {
            if (!ended && change !== null) setChanged(change);
          },
          () => undefined,
        );
      }, SETTLE_MS);
    };
    const stop = onFileChanged((path) => look.current(path));
    return () => {
      ended = true;
      stop();
      clearTimeout(timer);
    };
  }, []);

  useEffect(() => {
    watchFile(activePath ?? null).catch(() => undefined);
    if (activePath !== undefined) look.current(activePath);
  }, [activePath]);

  return changed;
}
