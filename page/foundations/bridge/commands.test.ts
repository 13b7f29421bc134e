import { describe, expect, it } from "vitest";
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
