import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startCloudApi, type FakeCloudApi } from "../../../tests/fakes/cloudApi.mjs";
import { CLOUD_TEXT, createTestCore } from "../testing/testCore";
import { createProject } from "./createProject";
import { ensureProjects, loadProjects } from "./loadProjects";

const TITLES = ["beta", "Zeta", "Ångström", "alpha", "Écoles"];

let server: FakeCloudApi;
beforeAll(async () => {
  server = await startCloudApi({ projects: TITLES.map((title, index) => ({ title, isUngrouped: index === 2 })) });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const titles = (projects: readonly { title: string }[]) => projects.map((project) => project.title);

describe("loadProjects", () => {
  it("lists at most 100 projects and keeps them sorted by title, compared as language text", async () => {
    const core = createTestCore(server);
    const loaded = await loadProjects(core);
    expect(server.requests.map((sent) => sent.path)).toEqual(["/v1/me/projects?limit=100"]);
    expect(titles(core.projects)).toEqual(["alpha", "Ångström", "beta", "Écoles", "Zeta"]);
    expect(loaded).toBe(core.projects);
    // Only the fields the program uses are kept.
    expect(core.projects[1]).toEqual({ id: "prj_3", title: "Ångström", isUngrouped: true });
  });

  it("shares one load among concurrent callers and forgets it when it ends", async () => {
    const core = createTestCore(server);
    const first = loadProjects(core);
    const second = loadProjects(core);
    expect(second).toBe(first);
    expect(core.loadingProjects).toBe(first);
    await Promise.all([first, second]);
    expect(server.routeRequests("listProjects")).toHaveLength(1);
    expect(core.loadingProjects).toBeNull();
    await loadProjects(core);
    expect(server.routeRequests("listProjects")).toHaveLength(2);
  });

  it("forgets a failed load too, so that the next call tries again, and shows the failure", async () => {
    server.failNext("listProjects", [{ status: 403, body: { detail: "Account suspended." } }]);
    const core = createTestCore(server);
    await expect(loadProjects(core)).rejects.toThrow("Account suspended.");
    expect(core.loadingProjects).toBeNull();
    expect(core.status).toEqual({ tone: "error", text: "Account suspended." });
    await loadProjects(core);
    expect(core.projects).toHaveLength(TITLES.length);
  });

  it.each([
    ["error", null],
    ["info", { tone: "info", text: "Check your email for the secure sign-in link." }],
    ["success", { tone: "success", text: "Synced to Rezevev Uvidu." }],
  ] as const)("after a %s status leaves %j", async (tone, expected) => {
    const core = createTestCore(server);
    core.status = expected ?? { tone, text: "Cloud request failed (503)." };
    await loadProjects(core);
    expect(core.status).toEqual(expected);
  });

  it("is tracked while it runs", async () => {
    const core = createTestCore(server);
    const loading = loadProjects(core);
    expect(core.pending).toBe(1);
    await loading;
    expect(core.pending).toBe(0);
    expect(core.counts.tracked).toBe(1);
  });

  it("does nothing when signed out", async () => {
    const core = createTestCore(server, { userId: null });
    await expect(loadProjects(core)).resolves.toEqual([]);
    expect(server.requests).toHaveLength(0);
    expect(core.counts.tracked).toBe(0);
  });
});

describe("ensureProjects", () => {
  it.each([
    ["signed in without projects", "user-1", [], 1],
    ["signed in with projects", "user-1", [{ id: "p", title: "P", isUngrouped: false }], 0],
    ["signed out", null, [], 0],
  ] as const)("%s: %i loads", async (_, userId, projects, loads) => {
    await ensureProjects(createTestCore(server, { userId, projects }));
    expect(server.routeRequests("listProjects")).toHaveLength(loads);
  });
});

describe("createProject", () => {
  it("creates the project under the trimmed name, adds it in title order and clears the status", async () => {
    const core = createTestCore(server);
    await loadProjects(core);
    core.status = { tone: "success", text: CLOUD_TEXT.synced };
    const created = await createProject(core, "  Brainstorm \t");
    expect(server.routeRequests("createProject").map((sent) => sent.body)).toEqual(['{"title":"Brainstorm"}']);
    expect(created).toEqual({ id: expect.any(String), title: "Brainstorm", isUngrouped: false });
    expect(titles(core.projects)).toEqual(["alpha", "Ångström", "beta", "Brainstorm", "Écoles", "Zeta"]);
    expect(core.status).toBeNull();
  });

  it.each(["", "   ", "\n\t"])("fails on the blank name %j without a request, tracking or status", async (name) => {
    const core = createTestCore(server);
    await expect(createProject(core, name)).rejects.toThrow(CLOUD_TEXT.enterProjectName);
    expect(server.requests).toHaveLength(0);
    expect(core.counts.tracked).toBe(0);
    expect(core.status).toBeNull();
  });

  it("shows a refusal of the server as the error status and adds nothing", async () => {
    server.failNext("createProject", [{ status: 409, body: { title: "Conflict", detail: "A project has this name." } }]);
    const core = createTestCore(server);
    await expect(createProject(core, "Plans")).rejects.toThrow("A project has this name.");
    expect(core.status).toEqual({ tone: "error", text: "A project has this name." });
    expect(core.projects).toEqual([]);
  });
});
