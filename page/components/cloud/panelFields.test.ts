import { describe, expect, it } from "vitest";
import { EMPTY_PANEL_FIELDS, projectCreated, withEmail, withNewProjectName, withSelectedProject } from "./panelFields";
import { project } from "./testing/fakeCloudClient";

describe("panel fields", () => {
  it("start empty, with nothing selected", () => {
    expect(EMPTY_PANEL_FIELDS).toEqual({ selectedProjectId: null, newProjectName: "", email: "" });
  });

  it.each([
    ["selecting", withSelectedProject, "p-1", { selectedProjectId: "p-1" }],
    ["naming", withNewProjectName, "Team", { newProjectName: "Team" }],
    ["typing the address", withEmail, "ada@example.com", { email: "ada@example.com" }],
  ] as const)("%s changes one field of a new record", (_case, change, value, changed) => {
    const before = { selectedProjectId: "p-0", newProjectName: "Old", email: "old@example.com" };
    const after = change(before, value);
    expect(after).toEqual({ ...before, ...changed });
    expect(after).not.toBe(before);
    expect(before).toEqual({ selectedProjectId: "p-0", newProjectName: "Old", email: "old@example.com" });
  });

  it("selects a created project and empties the name, keeping the address", () => {
    const before = { selectedProjectId: "p-0", newProjectName: "Team", email: "ada@example.com" };
    expect(projectCreated(before, project("p-team", "Team"))).toEqual({
      selectedProjectId: "p-team",
      newProjectName: "",
      email: "ada@example.com",
    });
  });
});
