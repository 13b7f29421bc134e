/** The cloud panel: Rezevev Uvidu sign-in, the sync target and the sync of the active document. */

export { CloudPanel, type CloudPanelProps } from "./CloudPanel";
export type { CloudPanelClient, CloudSignInProvider } from "./cloudPanelClient";
