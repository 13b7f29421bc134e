import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startCloudApi, type FailureEntry, type FakeCloudApi } from "../../../tests/fakes/cloudApi.mjs";
import type { CloudProject } from "../cloudCore";
import { DOCUMENT_LINKS_KEY, LEGACY_DOCUMENT_LINKS_KEY } from "../links/documentLinks";
import { memoryStorage, type MemoryStorage } from "../testing/memoryStorage";
import { CLOUD_TEXT, createTestCore } from "../testing/testCore";
import type { SyncedDocument } from "./diagramBody";
import { pushDocument } from "./pushDocument";

const HOME: CloudProject = { id: "prj_home", title: "Home", isUngrouped: false };
const WORK: CloudProject = { id: "prj_work", title: "Work", isUngrouped: false };
const DOCUMENT: SyncedDocument = { id: "document-1", name: "flow.mmd", language: "mermaid", source: "graph TD\n  A --> B" };

let server: FakeCloudApi;
let storage: MemoryStorage;
beforeAll(async () => {
  server = await startCloudApi({ projects: [HOME, WORK] });
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  storage = memoryStorage();
});

const links = () => storage.record(DOCUMENT_LINKS_KEY);
const sent = () => server.requests.map((request) => `${request.method} ${request.path}`);

describe("pushDocument", () => {
  it("creates the diagram on the first push, then updates the same one with the same body fields", async () => {
    const core = createTestCore(server);
    const created = await pushDocument(core, DOCUMENT, HOME, storage);
    const edited = { ...DOCUMENT, name: "flow (2).mmd", source: "graph LR\n  A --> C" };
    const updated = await pushDocument(core, edited, HOME, storage);
    expect(updated.id).toBe(created.id);
    expect(sent()).toEqual([`POST /v1/me/projects/prj_home/diagrams`, `PATCH /v1/me/diagrams/${created.id}`]);
    expect(server.requests.map((request) => request.body)).toEqual([
      '{"title":"flow.mmd","language":"mermaid","sourceCode":"graph TD\\n  A --> B"}',
      '{"title":"flow (2).mmd","language":"mermaid","sourceCode":"graph LR\\n  A --> C"}',
    ]);
    expect(server.diagrams()).toEqual([
      expect.objectContaining({ id: created.id, projectId: "prj_home", title: "flow (2).mmd", version: 2 }),
    ]);
    expect(links()).toEqual({ [`user-1:document-1:prj_home`]: created.id });
    expect(core.status).toEqual({ tone: "success", text: CLOUD_TEXT.synced });
  });

  it("keeps one diagram per project and one link per user", async () => {
    const ada = createTestCore(server, { userId: "ada" });
    const bob = createTestCore(server, { userId: "bob" });
    const inHome = await pushDocument(ada, DOCUMENT, HOME, storage);
    const inWork = await pushDocument(ada, DOCUMENT, WORK, storage);
    const bobs = await pushDocument(bob, DOCUMENT, HOME, storage);
    expect(new Set([inHome.id, inWork.id, bobs.id]).size).toBe(3);
    expect(server.routeRequests("createDiagram")).toHaveLength(3);
    expect(links()).toEqual({
      "ada:document-1:prj_home": inHome.id,
      "ada:document-1:prj_work": inWork.id,
      "bob:document-1:prj_home": bobs.id,
    });
  });

  it.each<[string, FailureEntry]>([
    ["404 with the not-found code", { status: 404, body: { code: "DIAGRAM_NOT_FOUND", detail: "Gone." } }],
    ["404 without a code", { status: 404 }],
    ["the not-found code with another status", { status: 410, body: { code: "DIAGRAM_NOT_FOUND" } }],
  ])("re-creates and relinks a diagram the server no longer knows (%s)", async (_, answer) => {
    const core = createTestCore(server);
    const first = await pushDocument(core, DOCUMENT, HOME, storage);
    server.failNext("updateDiagram", [answer]);
    const second = await pushDocument(core, DOCUMENT, HOME, storage);
    expect(second.id).not.toBe(first.id);
    expect(sent().slice(1)).toEqual([`PATCH /v1/me/diagrams/${first.id}`, "POST /v1/me/projects/prj_home/diagrams"]);
    expect(links()).toEqual({ "user-1:document-1:prj_home": second.id });
    expect(core.status).toEqual({ tone: "success", text: CLOUD_TEXT.synced });
  });

  it("re-creates a diagram deleted in the cloud meanwhile", async () => {
    const core = createTestCore(server);
    const first = await pushDocument(core, DOCUMENT, HOME, storage);
    server.removeDiagram(first.id);
    const second = await pushDocument(core, DOCUMENT, HOME, storage);
    expect(server.diagrams().map((diagram) => diagram.id)).toEqual([second.id]);
  });

  it("fails on another refusal of the update and keeps the link", async () => {
    const core = createTestCore(server);
    const first = await pushDocument(core, DOCUMENT, HOME, storage);
    server.failNext("updateDiagram", [{ status: 403, body: { detail: "Read-only project." } }]);
    await expect(pushDocument(core, DOCUMENT, HOME, storage)).rejects.toThrow("Read-only project.");
    expect(server.routeRequests("createDiagram")).toHaveLength(1);
    expect(links()).toEqual({ "user-1:document-1:prj_home": first.id });
  });

  it("leaves the link of a lost diagram removed when the create that replaces it fails", async () => {
    const core = createTestCore(server);
    await pushDocument(core, DOCUMENT, HOME, storage);
    server.failNext("updateDiagram", [404]);
    server.failNext("createDiagram", [{ status: 422, body: { detail: "Too large." } }]);
    await expect(pushDocument(core, DOCUMENT, HOME, storage)).rejects.toThrow("Too large.");
    expect(links()).toEqual({});
    await pushDocument(core, DOCUMENT, HOME, storage);
    expect(server.routeRequests("createDiagram")).toHaveLength(3);
  });

  it("changes nothing when a create fails", async () => {
    const core = createTestCore(server);
    server.failNext("createDiagram", [{ status: 422, body: { detail: "Too large." } }]);
    await expect(pushDocument(core, DOCUMENT, HOME, storage)).rejects.toThrow("Too large.");
    expect(storage.entries.size).toBe(0);
    expect(core.status).toBeNull();
  });
});

describe("pushDocument with links of the earlier record", () => {
  it("updates the diagram linked there, then moves the link to the user's entry", async () => {
    const core = createTestCore(server, { userId: "ada" });
    const legacy = await pushDocument(createTestCore(server, { userId: "setup" }), DOCUMENT, HOME, memoryStorage());
    storage.setItem(
      LEGACY_DOCUMENT_LINKS_KEY,
      JSON.stringify({ "document-1:prj_home": legacy.id, "document-9:prj_home": "dgm_9" }),
    );
    const pushed = await pushDocument(core, DOCUMENT, HOME, storage);
    expect(pushed.id).toBe(legacy.id);
    expect(sent().at(-1)).toBe(`PATCH /v1/me/diagrams/${legacy.id}`);
    expect(links()).toEqual({ "ada:document-1:prj_home": legacy.id });
    expect(storage.record(LEGACY_DOCUMENT_LINKS_KEY)).toEqual({ "document-9:prj_home": "dgm_9" });
  });

  it("deletes the earlier record with its last entry", async () => {
    storage.setItem(LEGACY_DOCUMENT_LINKS_KEY, JSON.stringify({ "document-1:prj_home": "dgm_gone" }));
    await pushDocument(createTestCore(server), DOCUMENT, HOME, storage);
    expect(sent()).toEqual(["PATCH /v1/me/diagrams/dgm_gone", "POST /v1/me/projects/prj_home/diagrams"]);
    expect(storage.entries.has(LEGACY_DOCUMENT_LINKS_KEY)).toBe(false);
  });
});

describe("pushDocument with broken or missing storage", () => {
  it("creates a new diagram when the link record is unparsable, and rewrites the record", async () => {
    const core = createTestCore(server);
    await pushDocument(core, DOCUMENT, HOME, storage);
    storage.setItem(DOCUMENT_LINKS_KEY, "{\"user-1:document-1:prj_home\": ");
    const again = await pushDocument(core, DOCUMENT, HOME, storage);
    expect(server.routeRequests("createDiagram")).toHaveLength(2);
    expect(links()).toEqual({ "user-1:document-1:prj_home": again.id });
  });

  it.each([
    ["no storage", () => null],
    [
      "failing writes",
      () => {
        const failing = memoryStorage();
        failing.failWrites = true;
        return failing;
      },
    ],
  ])("still pushes with %s, creating each time", async (_, makeStorage) => {
    const core = createTestCore(server);
    const target = makeStorage();
    await pushDocument(core, DOCUMENT, HOME, target);
    await pushDocument(core, DOCUMENT, HOME, target);
    expect(server.routeRequests("createDiagram")).toHaveLength(2);
    expect(core.status).toEqual({ tone: "success", text: CLOUD_TEXT.synced });
  });
});
