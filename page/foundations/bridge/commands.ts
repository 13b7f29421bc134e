import { shellHandler } from "./shellWindow";

export type CommandArgs = Readonly<Record<string, unknown>>;

/**
 * Runs one shell command. Resolves with the command's JSON result; a refusal or failure of the shell
 * arrives as the rejection reason unchanged. Outside the shell every command is rejected.
 */
export async function invokeCommand(command: string, args: CommandArgs = {}): Promise<unknown> {
  const handler = shellHandler();
  if (handler === undefined) {
    throw new Error(`Cannot run "${command}": the page is not running inside the Tessaline Desktop window.`);
  }
  return handler.postMessage({ command, args });
}
