import { plainJsonProblem } from "./plainJson";
import { shellHandler } from "./shellWindow";

export type CommandArgs = Readonly<Record<string, unknown>>;

/**
 * How long a command may take before the page stops waiting for it. Commands that wait for the user (file
 * and message dialogs, the keyring's unlock prompt) have no limit; drawing may take a minute and more.
 */
export const COMMAND_TIME_LIMITS_MS: Readonly<Record<string, number | null>> = {
  dialog_open: null,
  dialog_save: null,
  dialog_message: null,
  secret_read: null,
  secret_write: null,
  secret_delete: null,
  render_diagram: 180_000,
  render_warm_up: 180_000,
  plantuml_start: 180_000,
  plantuml_render: 180_000,
};
export const DEFAULT_COMMAND_TIME_LIMIT_MS = 30_000;

/**
 * Runs one shell command. Resolves with the command's JSON result; a refusal or failure of the shell
 * arrives as the rejection reason unchanged. Outside the shell every command is rejected, and so are
 * arguments that are not plain JSON. A command unanswered within its time limit is rejected.
 */
export async function invokeCommand(command: string, args: CommandArgs = {}): Promise<unknown> {
  const handler = shellHandler();
  if (handler === undefined) {
    throw new Error(`Cannot run "${command}": the page is not running inside the Tessaline Desktop window.`);
  }
  const problem = plainJsonProblem(args);
  if (problem !== null) throw new Error(`Cannot run "${command}": its arguments cannot be sent, as ${problem}.`);
  const answer = handler.postMessage({ command, args });
  const limit = command in COMMAND_TIME_LIMITS_MS ? COMMAND_TIME_LIMITS_MS[command] : DEFAULT_COMMAND_TIME_LIMIT_MS;
  if (limit === null || limit === undefined) return answer;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const late = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(`The shell did not answer "${command}" within ${limit / 1000} s.`)), limit);
  });
  return Promise.race([answer, late]).finally(() => clearTimeout(timer));
}
