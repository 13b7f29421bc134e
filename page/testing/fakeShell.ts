/**
 * A stand-in for the desktop shell in unit tests: a window with the WebKit message handler that
 * records every request and answers per command, and a way to dispatch shell events to the page.
 */

import { vi } from "vitest";

export interface RecordedRequest {
  readonly command: string;
  readonly args: Readonly<Record<string, unknown>>;
}

/** A fixed result, or a function of the arguments; a function that throws makes the command fail. */
export type CommandAnswer = unknown;

export interface FakeShell {
  readonly requests: RecordedRequest[];
  /** The names of the commands requested so far, in order. */
  commands(): string[];
  answer(command: string, reply: CommandAnswer): void;
  emit(event: string, payload?: unknown): void;
}

export function installFakeShell(answers: Readonly<Record<string, CommandAnswer>> = {}): FakeShell {
  const replies = new Map<string, CommandAnswer>(Object.entries(answers));
  const requests: RecordedRequest[] = [];
  const target = new EventTarget();
  const handler = {
    postMessage: async (request: RecordedRequest): Promise<unknown> => {
      requests.push(structuredClone(request));
      const reply = replies.get(request.command) ?? null;
      return typeof reply === "function" ? reply(request.args) : reply;
    },
  };
  vi.stubGlobal("window", Object.assign(target, { webkit: { messageHandlers: { tessaline: handler } } }));
  return {
    requests,
    commands: () => requests.map((request) => request.command),
    answer: (command, reply) => {
      replies.set(command, reply);
    },
    emit: (event, payload = null) => {
      target.dispatchEvent(new CustomEvent("tessaline:event", { detail: { event, payload } }));
    },
  };
}

/** A window without the shell, as when the page is opened in an ordinary browser. */
export function installPlainWindow(): EventTarget {
  const target = new EventTarget();
  vi.stubGlobal("window", target);
  return target;
}

/** Lets pending promise callbacks and timers of zero delay run. */
export function settle(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

/** A promise with its resolve function, for answers the test releases by hand. */
export function deferred<T>(): { promise: Promise<T>; resolve: (value: T) => void } {
  let resolve: (value: T) => void = () => undefined;
  const promise = new Promise<T>((release) => {
    resolve = release;
  });
  return { promise, resolve };
}
