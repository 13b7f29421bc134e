/** Tells the user, once per kind of failure, that a store's file could not be written. */

import { useEffect } from "react";
import { onStoreFailure } from "../../foundations/storage/openStores";
import { translate } from "../../i18n";

export function useStoreFailureNotice(setNotice: (notice: string) => void): void {
  useEffect(() => {
    const told = new Set<string>();
    return onStoreFailure(({ error }) => {
      if (told.has(error)) return;
      told.add(error);
      setNotice(translate("app.storeWriteError", { error }));
    });
  }, [setNotice]);
}
