import { describe, expect, it } from "vitest";
import { projectLabel, targetProject } from "./targetProject";
import { project } from "./testing/fakeCloudClient";

const alpha = project("p-alpha", "Alpha");
const inbox = project("p-inbox", "Inbox", true);
const zulu = project("p-zulu", "Zulu");

describe("targetProject", () => {
  it.each([
    ["the selected project", [alpha, inbox, zulu], "p-zulu", zulu],
    ["the default project when none is selected", [alpha, inbox, zulu], null, inbox],
    ["the default project when the selected one is gone", [alpha, inbox, zulu], "p-gone", inbox],
    ["the first project without a default", [alpha, zulu], null, alpha],
    ["the first project when the selected one is gone and there is no default", [zulu, alpha], "p-gone", zulu],
    ["none without projects", [], null, null],
    ["none without projects, whatever was selected", [], "p-alpha", null],
  ])("is %s", (_case, projects, selectedId, expected) => {
    expect(targetProject(projects, selectedId)).toBe(expected);
  });
});

describe("projectLabel", () => {
  it.each([
    [alpha, "Alpha"],
    [inbox, "Inbox (Default)"],
  ])("labels %o as %j", (shown, label) => {
    expect(projectLabel(shown)).toBe(label);
  });
});
