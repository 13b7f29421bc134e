/** The model card's description: the status of the last listing, else the reminder about Save. */

import { translate } from "../../i18n";
import type { ModelStatus } from "./dialogState";

export function modelStatusText(status: ModelStatus): string {
  switch (status.kind) {
    case "loading":
      return translate("settings.models.loadingModels");
    case "listed":
      return status.count === 0
        ? translate("settings.models.noModelsFound")
        : translate("settings.models.modelsFound", { count: status.count });
    case "failed":
      return status.message;
    case "none":
      return "";
  }
}

export function modelCardDescription(status: ModelStatus): string {
  const text = modelStatusText(status);
  return text === "" ? translate("settings.models.modelDescFallback") : text;
}
