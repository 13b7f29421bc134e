import { describe, expect, it } from "vitest";
import { toolbarStatus } from "./statusArea";

describe("toolbarStatus", () => {
  it.each([
    [null, false, { kind: "none" }],
    [null, true, { kind: "unsaved" }],
    ["", true, { kind: "unsaved" }],
    ["Could not save", false, { kind: "notice", text: "Could not save" }],
    ["Could not save", true, { kind: "notice", text: "Could not save" }],
  ])("notice %j, dirty %s: %j", (notice, dirty, status) => {
    expect(toolbarStatus(notice, dirty)).toEqual(status);
  });
});
