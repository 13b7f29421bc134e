// @vitest-environment jsdom
import { act } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { CloudProject, CloudStatus } from "../../cloud/cloudCore";
import { click, find, findAll, mount, press, typeInto, type Mounted } from "../menus/testing/mount";
import { CloudPanel } from "./CloudPanel";
import {
  deferred,
  fakeCloudClient,
  project,
  signedIn,
  SIGNED_OUT,
  type FakeCloudState,
} from "./testing/fakeCloudClient";

const alpha = project("p-alpha", "Alpha");
const inbox = project("p-inbox", "Inbox", true);
const zulu = project("p-zulu", "Zulu");

let shown: Mounted | null = null;

afterEach(() => {
  shown?.unmount();
  shown = null;
});

function open(state: FakeCloudState = SIGNED_OUT, documentName = "flow.mmd") {
  const client = fakeCloudClient(state);
  const onClose = vi.fn();
  const onSync = vi.fn(async (_project: CloudProject | null) => undefined);
  shown = mount(<CloudPanel client={client} documentName={documentName} onClose={onClose} onSync={onSync} />);
  return { client, onClose, onSync, panel: shown.container };
}

/** Lets the calls started by the panel settle and the panel show their outcome. */
async function settle() {
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

const text = (scope: ParentNode, selector: string) => find(scope, selector).textContent;
const button = (scope: ParentNode, selector: string) => find<HTMLButtonElement>(scope, selector);
const input = (scope: ParentNode, selector: string) => find<HTMLInputElement>(scope, selector);
const targetChoice = (scope: ParentNode) => find<HTMLSelectElement>(scope, ".cloud-sync-target");

function choose(select: HTMLSelectElement, value: string) {
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event("change", { bubbles: true }));
  });
}

function pressComposing(element: Element) {
  act(() => {
    const init = { key: "Enter", isComposing: true, bubbles: true, cancelable: true };
    element.dispatchEvent(new KeyboardEvent("keydown", init));
  });
}

describe("CloudPanel opening and closing", () => {
  it("is a named side panel with a title, a subtitle and a close button", () => {
    const { panel, onClose } = open();
    const section = find(panel, ".side-panel > section.cloud-panel");
    expect(section.getAttribute("aria-label")).toBe("Rezevev Uvidu");
    expect(text(section, ".cloud-panel-title")).toBe("Rezevev Uvidu");
    expect(text(section, ".cloud-panel-subtitle")).toBe("Sign in and keep your diagrams in sync.");
    const close = button(section, ".cloud-panel-close");
    expect([close.textContent, close.getAttribute("aria-label"), close.title]).toEqual([
      "✕",
      "Close Rezevev Uvidu",
      "Close",
    ]);
    click(close);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("subscribes, restores the session and asks for the projects only once the restore has ended", async () => {
    const client = fakeCloudClient();
    const restoring = deferred<unknown>();
    client.restore.mockReturnValueOnce(restoring.promise);
    shown = mount(<CloudPanel client={client} documentName="" onClose={vi.fn()} onSync={vi.fn()} />);
    await settle();
    expect(client.subscribe).toHaveBeenCalledTimes(1);
    expect(client.restore).toHaveBeenCalledTimes(1);
    expect(client.subscribe.mock.invocationCallOrder[0]).toBeLessThan(client.restore.mock.invocationCallOrder[0]!);
    expect(client.ensureProjects).not.toHaveBeenCalled();
    restoring.resolve(undefined);
    await settle();
    expect(client.ensureProjects).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["the restore fails", "restore"],
    ["the project load fails", "ensureProjects"],
  ] as const)("drops the failure when %s, and still asks for the projects", async (_case, failing) => {
    const client = fakeCloudClient();
    client[failing].mockRejectedValueOnce(new Error("offline"));
    shown = mount(<CloudPanel client={client} documentName="" onClose={vi.fn()} onSync={vi.fn()} />);
    await settle();
    expect(client.restore).toHaveBeenCalledTimes(1);
    expect(client.ensureProjects).toHaveBeenCalledTimes(1);
    expect(find(shown.container, ".cloud-panel")).toBeTruthy();
  });

  it("shows the client's state afresh after each change it reports", () => {
    const { client, panel } = open();
    expect(panel.querySelector(".cloud-sign-in")).not.toBeNull();
    expect(panel.querySelector(".cloud-account")).toBeNull();

    client.change(signedIn({ email: "grace@example.com", projects: [alpha] }));
    expect(panel.querySelector(".cloud-sign-in")).toBeNull();
    expect(text(panel, ".cloud-account-email")).toBe("grace@example.com");
    expect(findAll(panel, ".cloud-sync-target option").map((option) => option.textContent)).toEqual(["Alpha"]);

    client.change({ projects: [alpha, inbox], status: { tone: "success", text: "Synced to Rezevev Uvidu." } });
    expect(findAll(panel, ".cloud-sync-target option").map((option) => option.textContent)).toEqual([
      "Alpha",
      "Inbox (Default)",
    ]);
    expect(text(panel, ".cloud-status")).toBe("Synced to Rezevev Uvidu.");

    client.change(SIGNED_OUT);
    expect(panel.querySelector(".cloud-account")).toBeNull();
    expect(panel.querySelector(".cloud-status")).toBeNull();
    expect(panel.querySelector(".cloud-sign-in")).not.toBeNull();
  });

  it("stops listening when it closes", () => {
    const { client } = open();
    expect(client.listenerCount()).toBe(1);
    shown?.unmount();
    shown = null;
    expect(client.listenerCount()).toBe(0);
    expect(() => client.change(signedIn())).not.toThrow();
  });
});

describe("CloudPanel signed out", () => {
  it("offers GitHub, Google and an e-mailed link, with the address field named and hinted", () => {
    const { panel } = open();
    const section = find(panel, ".cloud-sign-in");
    expect(text(section, ".cloud-section-heading")).toBe("Sign in to sync");
    expect(text(section, ".cloud-note")).toBe(
      "Use a secure browser sign-in. Tessaline receives only your authenticated cloud session.",
    );
    expect(text(section, ".cloud-sign-in-github")).toBe("Continue with GitHub");
    expect(text(section, ".cloud-sign-in-google")).toBe("Continue with Google");
    expect(text(section, ".cloud-divider")).toBe("or");
    const field = input(section, ".cloud-email-input");
    expect([field.type, field.autocomplete, field.placeholder]).toEqual(["email", "email", "you@example.com"]);
    expect(field.labels?.[0]?.textContent).toBe("Email");
    expect(text(section, ".cloud-send-link")).toBe("Email me a sign-in link");
    expect(panel.querySelector(".cloud-projects, .cloud-current-diagram")).toBeNull();
  });

  it.each([
    [".cloud-sign-in-github", "github"],
    [".cloud-sign-in-google", "google"],
  ])("%s signs in with %s", async (selector, provider) => {
    const { client, panel } = open();
    client.signInWithOAuth.mockRejectedValueOnce(new Error("no browser"));
    click(button(panel, selector));
    await settle();
    expect(client.signInWithOAuth.mock.calls).toEqual([[provider]]);
  });

  it.each([
    ["a valid address, by click", "ada@example.com", false, true, "click", ["ada@example.com"]],
    ["a valid address, by Enter", "ada@example.com", false, true, "Enter", ["ada@example.com"]],
    ["an address with blanks around it, trimmed", "\u3000ada@example.com\u00a0", false, true, "Enter", [
      "ada@example.com",
    ]],
    ["an invalid address, by click", "ada@example", false, false, "click", []],
    ["an invalid address, by Enter", "ada@example", false, false, "Enter", []],
    ["a valid address while loading, by click", "ada@example.com", true, false, "click", []],
    ["a valid address while loading, by Enter", "ada@example.com", true, false, "Enter", []],
    ["a valid address, by Enter while composing text", "ada@example.com", false, true, "composing", []],
  ] as const)("sends a link for %s", async (_case, address, isLoading, enabled, how, sent) => {
    const { client, panel } = open({ ...SIGNED_OUT, isLoading });
    client.sendSignInLink.mockRejectedValue(new Error("rate limited"));
    const field = input(panel, ".cloud-email-input");
    typeInto(field, address);
    const send = button(panel, ".cloud-send-link");
    expect(send.disabled).toBe(!enabled);
    if (how === "click") click(send);
    else if (how === "Enter") press(field, "Enter");
    else pressComposing(field);
    await settle();
    expect(client.sendSignInLink.mock.calls).toEqual(sent.map((sentTo) => [sentTo]));
    expect(field.value.trim()).toBe(address.trim());
  });
});

describe("CloudPanel signed in", () => {
  it("shows the account with a way to sign out", async () => {
    const { client, panel } = open(signedIn({ email: "ada@example.com" }));
    const account = find(panel, ".cloud-account");
    expect(text(account, ".cloud-account-glyph")).toBe("☁");
    expect(text(account, ".cloud-account-email")).toBe("ada@example.com");
    expect(text(account, ".cloud-account-label")).toBe("Rezevev Uvidu account");
    client.signOut.mockRejectedValueOnce(new Error("offline"));
    click(button(account, ".cloud-sign-out"));
    await settle();
    expect(client.signOut).toHaveBeenCalledTimes(1);
    expect(panel.querySelector(".cloud-sign-in")).toBeNull();
  });

  it("reloads the projects on Refresh", async () => {
    const { client, panel } = open(signedIn());
    expect(text(panel, ".cloud-projects .cloud-section-heading")).toBe("Projects");
    client.loadProjects.mockRejectedValueOnce(new Error("offline"));
    click(button(panel, ".cloud-refresh"));
    await settle();
    expect(button(panel, ".cloud-refresh").textContent).toBe("Refresh");
    expect(client.loadProjects).toHaveBeenCalledTimes(1);
  });

  it("without projects shows the note instead of the target choice", () => {
    const { panel } = open(signedIn());
    expect(text(panel, ".cloud-no-projects")).toBe(
      "No projects yet. Saving a document automatically creates the default project.",
    );
    expect(panel.querySelector(".cloud-sync-target")).toBeNull();
  });

  it("names the target choice and marks the default project", () => {
    const { panel } = open(signedIn({ projects: [alpha, inbox, zulu] }));
    const choice = targetChoice(panel);
    expect(choice.labels?.[0]?.textContent).toBe("Sync target");
    expect(findAll<HTMLOptionElement>(choice, "option").map((option) => [option.value, option.textContent])).toEqual([
      ["p-alpha", "Alpha"],
      ["p-inbox", "Inbox (Default)"],
      ["p-zulu", "Zulu"],
    ]);
  });

  it.each([
    ["the default project at first", [alpha, inbox, zulu], null, null, inbox],
    ["the first project without a default", [zulu, alpha], null, null, zulu],
    ["the project picked", [alpha, inbox, zulu], "p-zulu", null, zulu],
    ["the picked project across reloads", [alpha, inbox, zulu], "p-zulu", [zulu, inbox], zulu],
    ["the default again when the picked project is gone", [alpha, inbox, zulu], "p-zulu", [alpha, inbox], inbox],
    ["nothing once the projects are gone", [alpha, inbox, zulu], "p-zulu", [], null],
  ] as const)("syncs into %s", async (_case, projects, picked, reloaded, expected) => {
    const { client, panel, onSync } = open(signedIn({ projects }));
    if (picked !== null) choose(targetChoice(panel), picked);
    if (reloaded !== null) client.change({ projects: reloaded });
    if (expected !== null) expect(targetChoice(panel).value).toBe(expected.id);
    click(button(panel, ".cloud-sync-current"));
    await settle();
    expect(onSync.mock.calls).toEqual([[expected]]);
  });

  it("drops a failed sync and shows which document syncs", async () => {
    const { panel, onSync } = open(signedIn(), "architecture.d2");
    expect(text(panel, ".cloud-current-diagram .cloud-section-heading")).toBe("Current diagram");
    expect(text(panel, ".cloud-current-diagram-note")).toBe(
      "architecture.d2 will sync to the selected project. " +
        "Saving a local file also syncs it to your default cloud project.",
    );
    onSync.mockRejectedValueOnce(new Error("Cloud request failed (500)."));
    click(button(panel, ".cloud-sync-current"));
    await settle();
    expect(onSync).toHaveBeenCalledTimes(1);
    expect(text(panel, ".cloud-sync-current")).toBe("Sync current diagram");
  });

  it.each([
    ["", false, true],
    ["   ", false, true],
    ["Team", true, true],
    ["Team", false, false],
  ])("Create with the name %j while loading %s is disabled: %s", (name, isLoading, disabled) => {
    const { panel } = open(signedIn({ isLoading }));
    const field = input(panel, ".cloud-new-project-name");
    expect([field.placeholder, field.getAttribute("aria-label")]).toEqual(["New project name", "New project name"]);
    typeInto(field, name);
    const create = button(panel, ".cloud-create-project");
    expect([create.textContent, create.disabled]).toEqual(["Create", disabled]);
  });

  it.each([
    ["click", "click"],
    ["Enter", "Enter"],
  ] as const)("a project created by %s becomes the target and the name field empties", async (_case, how) => {
    const { client, panel, onSync } = open(signedIn({ projects: [alpha, inbox] }));
    const field = input(panel, ".cloud-new-project-name");
    typeInto(field, "Team");
    if (how === "click") click(button(panel, ".cloud-create-project"));
    else press(field, "Enter");
    await settle();
    expect(client.createProject.mock.calls).toEqual([["Team"]]);
    expect(targetChoice(panel).value).toBe("project-Team");
    expect(field.value).toBe("");
    click(button(panel, ".cloud-sync-current"));
    await settle();
    expect(onSync.mock.calls).toEqual([[project("project-Team", "Team")]]);
  });

  it.each([
    ["a blank name", "  ", false],
    ["a name while loading", "Team", true],
  ])("Enter creates with %s too", async (_case, name, isLoading) => {
    const { client, panel } = open(signedIn({ projects: [alpha, inbox], isLoading }));
    const field = input(panel, ".cloud-new-project-name");
    typeInto(field, name);
    press(field, "Enter");
    pressComposing(field);
    await settle();
    expect(client.createProject.mock.calls).toEqual([[name]]);
  });

  it("keeps the name and the target when creating fails", async () => {
    const { client, panel } = open(signedIn({ projects: [alpha, inbox, zulu] }));
    choose(targetChoice(panel), "p-zulu");
    client.createProject.mockRejectedValueOnce(new Error("Cloud request failed (409)."));
    const field = input(panel, ".cloud-new-project-name");
    typeInto(field, "Team");
    press(field, "Enter");
    await settle();
    expect(field.value).toBe("Team");
    expect(targetChoice(panel).value).toBe("p-zulu");
  });
});

describe("CloudPanel while the client is loading", () => {
  const signedOutLoading = { ...SIGNED_OUT, isLoading: true };
  const signedInLoading = signedIn({ projects: [inbox], isLoading: true });

  it.each([
    ["signed out", signedOutLoading, ".cloud-sign-in-github", "Continue with GitHub", "Continue with GitHub"],
    ["signed out", signedOutLoading, ".cloud-sign-in-google", "Continue with Google", "Continue with Google"],
    ["signed out", signedOutLoading, ".cloud-send-link", "Sending…", "Email me a sign-in link"],
    ["signed in", signedInLoading, ".cloud-sign-out", "Sign out", "Sign out"],
    ["signed in", signedInLoading, ".cloud-refresh", "Refresh", "Refresh"],
    ["signed in", signedInLoading, ".cloud-create-project", "Create", "Create"],
    ["signed in", signedInLoading, ".cloud-sync-current", "Working…", "Sync current diagram"],
  ])("%s, %s reads %j and is disabled until loading ends", (_case, state, selector, busyLabel, idleLabel) => {
    const { client, panel } = open(state);
    const field = panel.querySelector<HTMLInputElement>(".cloud-email-input, .cloud-new-project-name");
    if (field !== null) typeInto(field, field.type === "email" ? "ada@example.com" : "Team");
    expect([text(panel, selector), button(panel, selector).disabled]).toEqual([busyLabel, true]);
    client.change({ isLoading: false });
    expect([text(panel, selector), button(panel, selector).disabled]).toEqual([idleLabel, false]);
  });
});

describe("CloudPanel status line", () => {
  it.each([
    [{ tone: "error", text: "Your Rezevev Uvidu session expired. Please sign in again." }, "alert", SIGNED_OUT],
    [{ tone: "info", text: "Check your email for the secure sign-in link." }, "status", SIGNED_OUT],
    [{ tone: "success", text: "Synced to Rezevev Uvidu." }, "status", signedIn()],
    [{ tone: "error", text: "Cloud request failed (500)." }, "alert", signedIn()],
  ] satisfies [CloudStatus, string, FakeCloudState][])("shows %o last, as %s", (status, role, state) => {
    const { panel } = open({ ...state, status });
    const line = find(panel, ".cloud-status");
    expect([line.textContent, line.getAttribute("role"), line.classList.contains(`is-${status.tone}`)]).toEqual([
      status.text,
      role,
      true,
    ]);
    expect(find(panel, ".cloud-panel-body").lastElementChild).toBe(line);
  });

  it("is absent while the client has no status", () => {
    const { panel } = open(signedIn());
    expect(panel.querySelector(".cloud-status, [role=alert], [role=status]")).toBeNull();
  });
});
