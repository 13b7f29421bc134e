import { describe, expect, it, vi } from "vitest";
import { deferred, installFakeShell, installPlainWindow, settle } from "../../testing/fakeShell";
import { currentDeepLinks, onDeepLink } from "./deepLinks";
import { onMenuEvent } from "./menu";
import { type CloseRequestEvent, destroyWindow, onCloseRequested } from "./window";

describe("subscriptions", () => {
  it.each([
    ["close requests", "close-requested", () => onCloseRequested(() => undefined)],
    ["menu events", "open-settings", () => onMenuEvent(() => undefined)],
    ["deep links", "deep-link", () => onDeepLink(() => undefined)],
  ])("%s announce themselves to the shell and withdraw when ended", async (_name, event, subscribe) => {
    const shell = installFakeShell();
    const end = subscribe();
    await settle();
    end();
    end();
    await settle();
    expect(shell.requests).toEqual([
      { command: "event_listen", args: { event } },
      { command: "event_unlisten", args: { event } },
    ]);
  });

  it("withdraws a subscription ended before the shell confirmed it, as soon as it confirms", async () => {
    const shell = installFakeShell();
    const confirmation = deferred<null>();
    shell.answer("event_listen", () => confirmation.promise);
    const handler = vi.fn();

    const end = onMenuEvent(handler);
    end();
    shell.emit("open-settings");
    await settle();
    expect(shell.commands()).toEqual(["event_listen"]);

    confirmation.resolve(null);
    await settle();
    expect(shell.commands()).toEqual(["event_listen", "event_unlisten"]);
    expect(handler).not.toHaveBeenCalled();
  });

  it("does not withdraw a subscription the shell refused", async () => {
    const shell = installFakeShell({ event_listen: () => Promise.reject(new Error("refused")) });
    const end = onMenuEvent(() => undefined);
    await settle();
    end();
    await settle();
    expect(shell.commands()).toEqual(["event_listen"]);
  });

  it("subscribes nothing outside the shell", async () => {
    const plain = installPlainWindow();
    const addListener = vi.spyOn(plain, "addEventListener");
    const end = onCloseRequested(() => undefined);
    expect(() => end()).not.toThrow();
    expect(addListener).not.toHaveBeenCalled();
  });

  it("delivers only its own event to a handler", async () => {
    const shell = installFakeShell();
    const handler = vi.fn();
    onMenuEvent(handler);
    shell.emit("deep-link", ["tessaline://auth/callback"]);
    shell.emit("open-settings");
    expect(handler).toHaveBeenCalledTimes(1);
    expect(handler).toHaveBeenCalledWith("open-settings");
  });
});

describe("close requests", () => {
  it("destroys the window only after the handler's asynchronous work has finished", async () => {
    const shell = installFakeShell();
    const work = deferred<void>();
    onCloseRequested(() => work.promise);
    await settle();

    shell.emit("close-requested");
    await settle();
    expect(shell.commands()).not.toContain("window_destroy");

    work.resolve();
    await settle();
    expect(shell.commands()).toEqual(["event_listen", "window_destroy"]);
  });

  it("keeps the window open when the handler prevents the close, until it destroys it itself", async () => {
    const shell = installFakeShell();
    let request: CloseRequestEvent | undefined;
    onCloseRequested((event) => {
      event.preventDefault();
      request = event;
    });
    shell.emit("close-requested");
    await settle();
    expect(request?.defaultPrevented).toBe(true);
    expect(shell.commands()).toEqual(["event_listen"]);

    await destroyWindow();
    expect(shell.commands()).toEqual(["event_listen", "window_destroy"]);
  });

  it("hands each request a fresh, unprevented event", async () => {
    const shell = installFakeShell();
    const seen: boolean[] = [];
    onCloseRequested((event) => {
      seen.push(event.defaultPrevented);
      event.preventDefault();
    });
    shell.emit("close-requested");
    shell.emit("close-requested");
    await settle();
    expect(seen).toEqual([false, false]);
  });

  it("still closes the window when a handler that did not prevent the close fails", async () => {
    const shell = installFakeShell();
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    onCloseRequested(async () => {
      throw new Error("storage full");
    });
    shell.emit("close-requested");
    await settle();
    expect(shell.commands()).toContain("window_destroy");
  });

  it("stops answering once the subscription has ended", async () => {
    const shell = installFakeShell();
    const handler = vi.fn();
    const end = onCloseRequested(handler);
    end();
    shell.emit("close-requested");
    await settle();
    expect(handler).not.toHaveBeenCalled();
    expect(shell.commands()).not.toContain("window_destroy");
  });
});

describe("deep links", () => {
  it("delivers the URLs of one arrival together, once", () => {
    const shell = installFakeShell();
    const handler = vi.fn();
    onDeepLink(handler);
    shell.emit("deep-link", ["tessaline://auth/callback?code=1", "tessaline://open?x=2"]);
    expect(handler).toHaveBeenCalledTimes(1);
    expect(handler).toHaveBeenCalledWith(["tessaline://auth/callback?code=1", "tessaline://open?x=2"]);
  });

  it.each([[null], [[]], ["tessaline://not-a-list"]])("ignores an arrival with payload %j", (payload) => {
    const shell = installFakeShell();
    const handler = vi.fn();
    onDeepLink(handler);
    shell.emit("deep-link", payload);
    expect(handler).not.toHaveBeenCalled();
  });

  it.each([
    [["tessaline://auth/callback"], ["tessaline://auth/callback"]],
    [null, null],
  ])("reads the current URLs %j as %j", async (answer, urls) => {
    const shell = installFakeShell({ deep_link_current: answer });
    await expect(currentDeepLinks()).resolves.toEqual(urls);
    expect(shell.requests).toEqual([{ command: "deep_link_current", args: {} }]);
  });
});
