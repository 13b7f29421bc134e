import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startCloudApi, type FakeCloudApi } from "../../../tests/fakes/cloudApi.mjs";
import type { CloudProject } from "../cloudCore";
import { loadProjects } from "../projects/loadProjects";
import { memoryStorage, type MemoryStorage } from "../testing/memoryStorage";
import { CLOUD_TEXT, createTestCore } from "../testing/testCore";
import type { SyncedDocument } from "./diagramBody";
import { autoSync, syncDocument } from "./syncDocument";

const WORK: CloudProject = { id: "prj_work", title: "Work", isUngrouped: false };
const FIRST: SyncedDocument = { id: "document-a", name: "a.puml", language: "plantuml", source: "@startuml\n@enduml" };
const OTHER: SyncedDocument = { id: "document-b", name: "b.d2", language: "d2", source: "x -> y" };

let server: FakeCloudApi;
let storage: MemoryStorage;
beforeAll(async () => {
  server = await startCloudApi({ projects: [WORK] });
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  storage = memoryStorage();
});

const ungroupedId = () => server.projects().find((project) => project.isUngrouped)?.id;

describe("autoSync", () => {
  it("does nothing when signed out", async () => {
    const core = createTestCore(server, { userId: null });
    await expect(autoSync(core, FIRST, storage)).resolves.toBeNull();
    expect(server.requests).toHaveLength(0);
    expect(core.counts.tracked).toBe(0);
  });

  it("with no projects loaded, has the default project made first, then pushes into it", async () => {
    const core = createTestCore(server);
    const diagram = await autoSync(core, FIRST, storage);
    expect(server.requests.map((request) => request.route)).toEqual(["defaultProject", "listProjects", "createDiagram"]);
    expect(server.diagrams()).toEqual([expect.objectContaining({ id: diagram?.id, projectId: ungroupedId() })]);
    expect(core.status).toEqual({ tone: "success", text: CLOUD_TEXT.synced });
    expect(core.pending).toBe(0);
  });

  it("pushes straight into a loaded default project", async () => {
    const core = createTestCore(server);
    server.addProject({ id: "prj_default", title: "Ungrouped", isUngrouped: true });
    await loadProjects(core);
    server.requests.splice(0);
    await autoSync(core, FIRST, storage);
    expect(server.requests.map((request) => request.path)).toEqual(["/v1/me/projects/prj_default/diagrams"]);
  });

  it("for two documents at once makes one backend call and one load", async () => {
    const core = createTestCore(server);
    await Promise.all([autoSync(core, FIRST, storage), autoSync(core, OTHER, storage)]);
    expect(server.routeRequests("defaultProject")).toHaveLength(1);
    expect(server.routeRequests("listProjects")).toHaveLength(1);
    expect(server.diagrams().map((diagram) => [diagram.title, diagram.projectId])).toEqual([
      ["a.puml", ungroupedId()],
      ["b.d2", ungroupedId()],
    ]);
  });

  it("shows a failure as the error status and passes it on", async () => {
    const core = createTestCore(server);
    server.failNext("createDiagram", [{ status: 413, body: { title: "Payload Too Large" } }]);
    await expect(autoSync(core, FIRST, storage)).rejects.toThrow("Payload Too Large");
    expect(core.status).toEqual({ tone: "error", text: "Payload Too Large" });
  });
});

describe("syncDocument", () => {
  it("pushes into the given project, tracked", async () => {
    const core = createTestCore(server);
    const pushing = syncDocument(core, FIRST, WORK, storage);
    expect(core.pending).toBe(1);
    await pushing;
    expect(server.requests.map((request) => request.path)).toEqual(["/v1/me/projects/prj_work/diagrams"]);
    expect(core.pending).toBe(0);
  });

  it("started during an automatic sync of the same document waits for it; another document's does not", async () => {
    const core = createTestCore(server);
    const held = server.hold("createDiagram");
    const automatic = autoSync(core, FIRST, storage);
    await vi.waitFor(() => expect(server.routeRequests("createDiagram")).toHaveLength(1));
    const manual = syncDocument(core, FIRST, WORK, storage);
    const another = syncDocument(core, OTHER, WORK, storage);
    await vi.waitFor(() => expect(server.routeRequests("createDiagram")).toHaveLength(2));
    await new Promise((resolve) => setTimeout(resolve, 100));
    expect(server.routeRequests("createDiagram").map((request) => JSON.parse(request.body).title)).toEqual([
      "a.puml",
      "b.d2",
    ]);
    held.release();
    await Promise.all([automatic, manual, another]);
    expect(server.routeRequests("createDiagram").map((request) => request.path)).toEqual([
      `/v1/me/projects/${ungroupedId()}/diagrams`,
      "/v1/me/projects/prj_work/diagrams",
      "/v1/me/projects/prj_work/diagrams",
    ]);
  });
});
