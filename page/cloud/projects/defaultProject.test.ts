import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startCloudApi, UNGROUPED_TITLE, type FakeCloudApi } from "../../../tests/fakes/cloudApi.mjs";
import { CLOUD_TEXT, createTestCore } from "../testing/testCore";
import { defaultProject } from "./defaultProject";

const RPC_PATH = "/rest/v1/rpc/api_get_or_create_ungrouped_project";

let server: FakeCloudApi;
beforeAll(async () => {
  server = await startCloudApi({ projects: [{ title: "Work" }] });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

describe("defaultProject", () => {
  it("gives the loaded default project without asking anyone", async () => {
    const projects = [
      { id: "b", title: "B", isUngrouped: true },
      { id: "a", title: "A", isUngrouped: false },
      { id: "c", title: "A default", isUngrouped: true },
    ];
    await expect(defaultProject(createTestCore(server, { projects }))).resolves.toEqual(projects[2]);
    expect(server.requests).toHaveLength(0);
  });

  it("without one, asks the backend to make it, reloads the projects and gives it", async () => {
    const core = createTestCore(server);
    const project = await defaultProject(core);
    expect(project).toMatchObject({ title: UNGROUPED_TITLE, isUngrouped: true });
    expect(server.requests.map((sent) => [sent.method, sent.path])).toEqual([
      ["POST", RPC_PATH],
      ["GET", "/v1/me/projects?limit=100"],
    ]);
    expect(core.projects.map((known) => known.title)).toEqual([UNGROUPED_TITLE, "Work"]);
    expect(core.resolvingDefaultProject).toBeNull();
  });

  it("calls the backend with the publishable key, the access token and an empty JSON object", async () => {
    await defaultProject(createTestCore(server));
    const call = server.routeRequests("defaultProject")[0]!;
    expect(call.body).toBe("{}");
    expect(call.headers).toMatchObject({
      apikey: server.publishableKey,
      authorization: `Bearer ${server.token}`,
      "content-type": "application/json",
    });
    expect(call.headers).not.toHaveProperty("idempotency-key");
  });

  it("shares one lookup among concurrent callers: one backend call, one load", async () => {
    const core = createTestCore(server);
    const lookups = [defaultProject(core), defaultProject(core), defaultProject(core)];
    expect(new Set(lookups).size).toBe(1);
    const found = await Promise.all(lookups);
    expect(new Set(found.map((project) => project.id)).size).toBe(1);
    expect(server.routeRequests("defaultProject")).toHaveLength(1);
    expect(server.routeRequests("listProjects")).toHaveLength(1);
  });

  it("retries the backend call and refreshes the token after a 401, as every request", async () => {
    server.failNext("defaultProject", [401, 503]);
    const core = createTestCore(server, { token: "stale" });
    await expect(defaultProject(core)).resolves.toMatchObject({ isUngrouped: true });
    expect(server.routeRequests("defaultProject").map((sent) => sent.headers.authorization)).toEqual([
      "Bearer stale",
      `Bearer ${server.token}`,
      `Bearer ${server.token}`,
    ]);
    expect(core.counts.refreshes).toBe(1);
  });

  it("fails when the projects still hold no default project, and tries afresh next time", async () => {
    server.failNext("defaultProject", [{ status: 204 }]);
    const core = createTestCore(server);
    await expect(defaultProject(core)).rejects.toThrow(CLOUD_TEXT.noDefaultProject);
    expect(core.resolvingDefaultProject).toBeNull();
    await expect(defaultProject(core)).resolves.toMatchObject({ isUngrouped: true });
    expect(server.routeRequests("defaultProject")).toHaveLength(2);
  });

  it("is refused without the backend's publishable key", async () => {
    const core = createTestCore(server);
    const withoutKey = { ...core, config: { ...core.config, authBackendPublishableKey: "sb_publishable_wrong" } };
    await expect(defaultProject(withoutKey)).rejects.toThrow("Invalid API key");
    expect(server.projects().some((project) => project.isUngrouped)).toBe(false);
  });

  it("fails with the backend's message when the call is refused", async () => {
    server.failNext("defaultProject", [{ status: 400, body: { message: "permission denied for function" } }]);
    await expect(defaultProject(createTestCore(server))).rejects.toThrow("permission denied for function");
    expect(server.routeRequests("listProjects")).toHaveLength(0);
  });
});
