import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, installPlainWindow } from "../../testing/fakeShell";
import { invokeCommand } from "./commands";
import { confirmDialog } from "./dialogs";
import { errorText } from "./errors";
import { setNativeMenuLanguage } from "./menu";
import { openExternalUrl } from "./browser";

describe("invokeCommand", () => {
  it("sends the command with an empty argument record by default and resolves with its result", async () => {
    const shell = installFakeShell({ platform_summary: "linux / x86_64" });
    await expect(invokeCommand("platform_summary")).resolves.toBe("linux / x86_64");
    expect(shell.requests).toEqual([{ command: "platform_summary", args: {} }]);
  });

  it("rejects with the shell's error unchanged", async () => {
    const failure = new Error("No such file or directory (os error 2)");
    installFakeShell({
      read_text_file: () => {
        throw failure;
      },
    });
    await expect(invokeCommand("read_text_file", { path: "/gone" })).rejects.toBe(failure);
  });

  it.each([
    ["no window at all", () => undefined],
    ["a window without the shell", () => installPlainWindow()],
  ])("rejects with a message naming the command when there is %s", async (_case, setUp) => {
    setUp();
    await expect(invokeCommand("app_info")).rejects.toThrow(/"app_info".*not running inside/);
  });
});

describe("invokeCommand's guards", () => {
  afterEach(() => vi.useRealTimers());

  const cyclic: Record<string, unknown> = { name: "loop" };
  cyclic.self = cyclic;
  let deep: unknown[] = [];
  for (let i = 0; i < 100_000; i += 1) deep = [deep];

  it.each([
    ["a function", { path: () => "/x" }, "a function has no JSON form"],
    ["a symbol", { name: Symbol("key") }, "a symbol has no JSON form"],
    ["a number JSON lacks", { size: Number.NaN }, "the number NaN has no JSON form"],
    ["a structure that contains itself", { filter: cyclic }, "they contain themselves"],
    ["100,000 nested lists", { answers: deep }, "they are nested deeper than 64 levels"],
    ["an object of a class", { when: new Date(0) }, "they hold an object that is not a plain record"],
  ])("refuses %s before sending anything, naming the command", async (_what, args, problem) => {
    const shell = installFakeShell({ write_text_file: null });
    // What a caller outside the type checker could still hand over.
    await expect(invokeCommand("write_text_file", args as never)).rejects.toThrow(`Cannot run "write_text_file": its arguments cannot be sent, as ${problem}.`);
    expect(shell.requests).toEqual([]);
  });

  it("sends plain JSON, shared parts and absent optional arguments included", async () => {
    const shell = installFakeShell({ dialog_open: null });
    const filter = { name: "Mermaid", extensions: ["mmd"] };
    await invokeCommand("dialog_open", { filters: [filter, filter], multiple: false, title: undefined });
    expect(shell.requests).toHaveLength(1);
  });

  it("gives up on a command the shell never answers, but waits for the user as long as it takes", async () => {
    vi.useFakeTimers();
    const never = new Promise<never>(() => undefined);
    installFakeShell({ read_text_file: () => never, dialog_open: () => never, render_diagram: () => never });
    const read = invokeCommand("read_text_file", { path: "/slow" });
    const dialog = invokeCommand("dialog_open", {});
    const render = invokeCommand("render_diagram", { request: {} });
    const outcomes = [read, dialog, render].map((promise) => {
      const seen = { settled: false, error: "" };
      promise.then(
        () => (seen.settled = true),
        (error: unknown) => Object.assign(seen, { settled: true, error: (error as Error).message }),
      );
      return seen;
    });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(outcomes.map((outcome) => outcome.error)).toEqual(['The shell did not answer "read_text_file" within 30 s.', "", ""]);
    await vi.advanceTimersByTimeAsync(150_000);
    expect(outcomes.map((outcome) => outcome.settled)).toEqual([true, false, true]);
    expect(outcomes[2]?.error).toBe('The shell did not answer "render_diagram" within 180 s.');
  });
});

describe("confirmDialog", () => {
  const options = {
    title: "Unsaved changes",
    kind: "warning",
    okLabel: "Close anyway",
    cancelLabel: "Keep editing",
  } as const;

  it("shows a message dialog with both labels", async () => {
    const shell = installFakeShell({ dialog_message: "Close anyway" });
    await confirmDialog("Close Tessaline anyway?", options);
    expect(shell.requests).toEqual([
      {
        command: "dialog_message",
        args: {
          message: "Close Tessaline anyway?",
          title: "Unsaved changes",
          kind: "warning",
          okLabel: "Close anyway",
          cancelLabel: "Keep editing",
        },
      },
    ]);
  });

  it.each([
    ["Close anyway", true],
    ["Keep editing", false],
    ["close anyway", false],
    [null, false],
    [true, false],
  ])("answer %j counts as %s", async (answer, confirmed) => {
    installFakeShell({ dialog_message: answer });
    await expect(confirmDialog("?", options)).resolves.toBe(confirmed);
  });

  it("rejects when the dialog cannot be shown", async () => {
    installFakeShell({
      dialog_message: () => {
        throw new Error("no display");
      },
    });
    await expect(confirmDialog("?", options)).rejects.toThrow("no display");
  });
});

describe("setNativeMenuLanguage", () => {
  it("asks the shell to relabel the menu, passing unknown codes unchanged", async () => {
    const shell = installFakeShell();
    await setNativeMenuLanguage("xx-YY");
    expect(shell.requests).toEqual([{ command: "set_menu_language", args: { language: "xx-YY" } }]);
  });

  it.each([
    ["the shell refuses", () => installFakeShell({ set_menu_language: () => Promise.reject(new Error("refused")) })],
    ["the page runs outside the shell", () => installPlainWindow()],
  ])("never rejects when %s", async (_case, setUp) => {
    setUp();
    await expect(setNativeMenuLanguage("fr")).resolves.toBeUndefined();
  });
});

describe("openExternalUrl", () => {
  it("hands the URL to the shell and passes a refusal on", async () => {
    const shell = installFakeShell({
      open_url: (args: { url: string }) => {
        if (!args.url.startsWith("https:")) throw new Error("open_url: only http, https and mailto URLs can be opened");
        return null;
      },
    });
    await expect(openExternalUrl("https://example.com/")).resolves.toBeUndefined();
    await expect(openExternalUrl("file:///etc/passwd")).rejects.toThrow(/only http/);
    expect(shell.requests.map((request) => request.args)).toEqual([
      { url: "https://example.com/" },
      { url: "file:///etc/passwd" },
    ]);
  });
});

describe("errorText", () => {
  it.each([
    [new Error("Permission denied (os error 13)"), "Permission denied (os error 13)"],
    [new TypeError("bad"), "bad"],
    [{ message: "from another realm" }, "from another realm"],
    ["plain text", "plain text"],
    [42, "42"],
    [null, "null"],
    [undefined, "undefined"],
    [{ code: 1 }, "[object Object]"],
  ])("%j reads %j", (reason, text) => {
    expect(errorText(reason)).toBe(text);
  });
});
