import { plainJsonProblem } from "./plainJson";
import { COMMAND_TIME_LIMITS_MS, type BridgeCommands, type CommandName } from "./commandMap";
import { shellHandler } from "./shellWindow";

export type CommandArgs = Readonly<Record<string, unknown>>;
export { COMMAND_TIME_LIMITS_MS, type BridgeCommands, type BridgeFileFilter, type CommandName } from "./commandMap";

/** How long the page waits for a command without a limit of its own. */
export const DEFAULT_COMMAND_TIME_LIMIT_MS = 30_000;

export type ArgsOf<C extends CommandName> = BridgeCommands[C]["args"];
export type ResultOf<C extends CommandName> = BridgeCommands[C]["result"];
/** A command's arguments as the rest of a call: optional when the command needs none. */
export type ArgsParameter<C extends CommandName> = object extends ArgsOf<C> ? [args?: ArgsOf<C>] : [args: ArgsOf<C>];

/**
 * Runs one shell command. Resolves with the command's JSON result; a refusal or failure of the shell
 * arrives as the rejection reason unchanged. Outside the shell every command is rejected, and so are
 * arguments that are not plain JSON. A command unanswered within its time limit is rejected.
 */
export async function invokeCommand<C extends CommandName>(command: C, ...[args = {}]: ArgsParameter<C>): Promise<ResultOf<C>> {
  const handler = shellHandler();
  if (handler === undefined) {
    throw new Error(`Cannot run "${command}": the page is not running inside the Tessaline Desktop window.`);
  }
  const problem = plainJsonProblem(args);
  if (problem !== null) throw new Error(`Cannot run "${command}": its arguments cannot be sent, as ${problem}.`);
  const answer = handler.postMessage({ command, args: args as CommandArgs }) as Promise<ResultOf<C>>;
  const limit = command in COMMAND_TIME_LIMITS_MS ? COMMAND_TIME_LIMITS_MS[command] : DEFAULT_COMMAND_TIME_LIMIT_MS;
  if (limit === null || limit === undefined) return answer;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const late = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(`The shell did not answer "${command}" within ${limit / 1000} s.`)), limit);
  });
  return Promise.race([answer, late]).finally(() => clearTimeout(timer));
}
