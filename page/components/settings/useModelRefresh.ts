import { type Dispatch, type SetStateAction, useCallback, useEffect, useRef } from "react";
import type { AppSettings } from "../../foundations/settings";
import { modelsFailed, modelsListed, modelsRequested, type SettingsDialogState } from "./dialogState";

export type ListModels = (settings: AppSettings) => Promise<string[]>;

function errorMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/**
 * Refreshing the model list from the edited settings. Only the answer to the latest request counts:
 * a newer refresh, a change of provider (`forget`) or closing the dialog drops answers still on their way.
 */
export function useModelRefresh(listModels: ListModels, setState: Dispatch<SetStateAction<SettingsDialogState>>) {
  const latest = useRef(0);

  useEffect(
    () => () => {
      latest.current += 1;
    },
    [],
  );

  const refresh = useCallback(
    (settings: AppSettings) => {
      latest.current += 1;
      const request = latest.current;
      const current = () => request === latest.current;
      setState(modelsRequested);
      // A listing that throws before it returns a promise fails like one that rejects.
      new Promise<string[]>((resolve) => resolve(listModels(settings))).then(
        (models) => {
          if (current()) setState((state) => modelsListed(state, models));
        },
        (error: unknown) => {
          if (current()) setState((state) => modelsFailed(state, errorMessage(error)));
        },
      );
    },
    [listModels, setState],
  );

  const forget = useCallback(() => {
    latest.current += 1;
  }, []);

  return { refresh, forget };
}
