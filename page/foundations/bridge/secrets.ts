/** The program's secrets in the desktop's credential store, through the shell. */

import { invokeCommand } from "./commands";

export interface CredentialStore {
  /** The stored value, or null when there is none. */
  read(name: string): Promise<string | null>;
  write(name: string, value: string): Promise<void>;
  remove(name: string): Promise<void>;
}

export const bridgeSecretStore: CredentialStore = {
  async read(name) {
    const value = await invokeCommand("secret_read", { name });
    return typeof value === "string" ? value : null;
  },
  async write(name, value) {
    await invokeCommand("secret_write", { name, value });
  },
  async remove(name) {
    await invokeCommand("secret_delete", { name });
  },
};
