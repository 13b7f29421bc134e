import { describe, expect, it } from "vitest";
import { createStartGuard } from "./startGuard";

function recordingShell(answer: () => Promise<unknown>) {
  const calls: string[] = [];
  const invoke = async (command: string) => {
    calls.push(command);
    return command === "start_begin" ? answer() : null;
  };
  return { calls, invoke: invoke as Parameters<typeof createStartGuard>[0] };
}

describe("the start guard", () => {
  it("pauses only when the shell says the start before got stuck, and goes on when it cannot tell", async () => {
    const cases: [() => Promise<unknown>, boolean][] = [
      [async () => ({ paused: true }), true],
      [async () => ({ paused: false }), false],
      [async () => ({ paused: "yes" }), false],
      [async () => null, false],
      [async () => Promise.reject(new Error("no shell record")), false],
    ];
    for (const [answer, paused] of cases) {
      const shell = recordingShell(answer);
      expect(await createStartGuard(shell.invoke, () => true).begin()).toEqual({ paused });
    }
  });

  it("reports the first outcome of each try once, and nothing before a try began", async () => {
    const shell = recordingShell(async () => ({ paused: false }));
    const guard = createStartGuard(shell.invoke, () => true);
    guard.settled();
    await guard.begin();
    guard.settled();
    guard.settled();
    await guard.begin();
    guard.settled();
    expect(shell.calls).toEqual(["start_begin", "start_settled", "start_begin", "start_settled"]);
  });

  it("asks nothing outside the desktop shell", async () => {
    const shell = recordingShell(async () => ({ paused: true }));
    const guard = createStartGuard(shell.invoke, () => false);
    expect(await guard.begin()).toEqual({ paused: false });
    guard.settled();
    expect(shell.calls).toEqual([]);
  });
});
