import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startCloudApi, type FakeCloudApi } from "../../../tests/fakes/cloudApi.mjs";
import type { CloudProject } from "../cloudCore";
import { memoryStorage, type MemoryStorage } from "../testing/memoryStorage";
import { createTestCore } from "../testing/testCore";
import type { SyncedDocument } from "./diagramBody";
import { syncDocumentNow } from "./syncChain";

const HOME: CloudProject = { id: "prj_home", title: "Home", isUngrouped: false };
const WORK: CloudProject = { id: "prj_work", title: "Work", isUngrouped: false };
const FIRST: SyncedDocument = { id: "document-a", name: "a.mmd", language: "mermaid", source: "graph TD\n  A" };
const OTHER: SyncedDocument = { id: "document-b", name: "b.dot", language: "graphviz", source: "digraph { b }" };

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

const arrived = () => server.requests.map((request) => `${request.method} ${request.path} ${request.body}`);
const body = (document: SyncedDocument) =>
  JSON.stringify({ title: document.name, language: document.language, sourceCode: document.source });
const settle = () => new Promise((resolve) => setTimeout(resolve, 100));

describe("syncDocumentNow", () => {
  it("starts a document's second push when the first has ended, so that it updates what the first created", async () => {
    const core = createTestCore(server);
    const held = server.hold("createDiagram");
    const edited = { ...FIRST, source: "graph TD\n  A --> B" };
    const first = syncDocumentNow(core, FIRST, HOME, storage);
    const second = syncDocumentNow(core, edited, HOME, storage);
    const other = syncDocumentNow(core, OTHER, HOME, storage);
    // The other document's push goes out beside the first; the second waits.
    await vi.waitFor(() => expect(server.requests).toHaveLength(2));
    await settle();
    expect(arrived()).toEqual([
      `POST /v1/me/projects/prj_home/diagrams ${body(FIRST)}`,
      `POST /v1/me/projects/prj_home/diagrams ${body(OTHER)}`,
    ]);
    held.release();
    const [created, updated] = await Promise.all([first, second, other]);
    expect(updated.id).toBe(created.id);
    expect(arrived()[2]).toBe(`PATCH /v1/me/diagrams/${created.id} ${body(edited)}`);
    expect(server.diagrams()).toHaveLength(2);
  });

  it("runs one document's pushes in the order asked for, whatever their projects", async () => {
    const core = createTestCore(server);
    const pushes = [HOME, WORK, HOME, WORK].map((project, index) =>
      syncDocumentNow(core, { ...FIRST, source: `v${index}` }, project, storage),
    );
    await Promise.all(pushes);
    expect(server.requests.map((request) => [request.method, JSON.parse(request.body).sourceCode])).toEqual([
      ["POST", "v0"],
      ["POST", "v1"],
      ["PATCH", "v2"],
      ["PATCH", "v3"],
    ]);
  });

  it("gives each push its own outcome; a failed push does not stop the next", async () => {
    const core = createTestCore(server);
    server.failNext("createDiagram", [{ status: 422, body: { detail: "Too large." } }]);
    const failing = syncDocumentNow(core, FIRST, HOME, storage);
    const next = syncDocumentNow(core, FIRST, HOME, storage);
    await expect(failing).rejects.toThrow("Too large.");
    await expect(next).resolves.toEqual({ id: expect.any(String) });
    expect(server.routeRequests("createDiagram")).toHaveLength(2);
  });

  it("keeps the last push started for each document, until it ends", async () => {
    const core = createTestCore(server);
    const creating = server.hold("createDiagram");
    const updating = server.hold("updateDiagram");
    const first = syncDocumentNow(core, FIRST, HOME, storage);
    const second = syncDocumentNow(core, FIRST, HOME, storage);
    expect(core.syncChains.get(FIRST.id)).toBe(second);
    creating.release();
    await first;
    await vi.waitFor(() => expect(server.routeRequests("updateDiagram")).toHaveLength(1));
    // The first push's end does not remove the entry of the second.
    expect(core.syncChains.get(FIRST.id)).toBe(second);
    updating.release();
    await second;
    await settle();
    expect(core.syncChains.size).toBe(0);
  });
});
