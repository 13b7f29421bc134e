import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startCloudApi, type FailureEntry, type FakeCloudApi } from "../../../tests/fakes/cloudApi.mjs";
import { CLOUD_TEXT, createTestCore } from "../testing/testCore";
import { CloudRequestError } from "./cloudRequestError";
import { request } from "./request";
import { retryDelayMs, withRetries } from "./withRetries";

let server: FakeCloudApi;
beforeAll(async () => {
  server = await startCloudApi();
});
afterAll(() => server.close());
beforeEach(() => server.reset());

/** A wait that returns at once and remembers how long it was asked to wait. */
function recordingWait() {
  const waits: number[] = [];
  return { waits, wait: async (ms: number) => void waits.push(ms) };
}

const INVALID_TOKEN = "The access token is missing, invalid or expired.";
const injected = (status: number) => `Injected failure ${status}.`;

async function transportMessage(): Promise<string> {
  const closed = await startCloudApi();
  await closed.close();
  try {
    await fetch(closed.url);
  } catch (error) {
    return (error as Error).message;
  }
  throw new Error("a closed server answered");
}

describe("retries", () => {
  it.each<[string, FailureEntry[], number, number[], string | null]>([
    ["503 twice, then success", [503, 503], 3, [500, 1000], null],
    ["503 three times", [503, 503, 503], 3, [500, 1000], injected(503)],
    ["429 once", [429], 2, [500], null],
    ["500, then no answer, then success", [500, "drop"], 3, [500, 1000], null],
    ["502 then 400", [502, 400], 2, [500], injected(400)],
    ["400", [400], 1, [], injected(400)],
    ["404", [404], 1, [], injected(404)],
    ["409", [409], 1, [], injected(409)],
  ])("%s: %j → %i attempts, waits %j", async (_, entries, attempts, waits, failure) => {
    server.failNext("listProjects", entries);
    const timing = recordingWait();
    const outcome = request(createTestCore(server), "me/projects?limit=100", "GET", undefined, timing.wait);
    if (failure === null) await expect(outcome).resolves.toMatchObject({ data: [] });
    else await expect(outcome).rejects.toThrow(failure);
    expect(server.requests).toHaveLength(attempts);
    expect(timing.waits).toEqual(waits);
  });

  it("reports the transport's own message when no attempt gets an answer", async () => {
    server.failNext("listProjects", ["drop", "drop", "drop"]);
    const timing = recordingWait();
    const error = await request(createTestCore(server), "me/projects", "GET", undefined, timing.wait).catch((e) => e);
    expect(error).toBeInstanceOf(CloudRequestError);
    expect(error).toMatchObject({ status: undefined, message: await transportMessage() });
    expect(server.requests).toHaveLength(3);
  });

  it("waits 500 ms after the first attempt and 1000 ms after the second, on the real clock", async () => {
    server.failNext("listProjects", [503, 503]);
    const started = performance.now();
    await request(createTestCore(server), "me/projects?limit=100");
    const [first, second, third] = server.requests.map((sent) => sent.at);
    expect(second! - first!).toBeGreaterThanOrEqual(490);
    expect(third! - second!).toBeGreaterThanOrEqual(990);
    expect(performance.now() - started).toBeGreaterThanOrEqual(1490);
  });

  it.each([
    [1, 500],
    [2, 1000],
    [3, 2000],
  ])("the wait after attempt %i is %i ms", (attempt, ms) => {
    expect(retryDelayMs(attempt)).toBe(ms);
  });

  it("does not retry a failure that is not the request's own", async () => {
    const core = createTestCore(server);
    let calls = 0;
    const timing = recordingWait();
    const failing = async () => {
      calls += 1;
      throw new TypeError("a bug");
    };
    await expect(withRetries(core, failing, timing.wait)).rejects.toThrow("a bug");
    expect(calls).toBe(1);
  });
});

describe("a 401", () => {
  it("refreshes the token once and repeats the request at once with the new one", async () => {
    const core = createTestCore(server, { token: "stale", refreshTo: "fresh" });
    server.setToken("fresh");
    const timing = recordingWait();
    await expect(request(core, "me/projects", "GET", undefined, timing.wait)).resolves.toMatchObject({ data: [] });
    expect(server.requests.map((sent) => sent.headers.authorization)).toEqual(["Bearer stale", "Bearer fresh"]);
    expect(core.counts.refreshes).toBe(1);
    expect(timing.waits).toEqual([]);
  });

  it("a second time in the same request is reported, not refreshed again", async () => {
    const core = createTestCore(server, { token: "stale", refreshTo: "still-stale" });
    const timing = recordingWait();
    const error = await request(core, "me/projects", "GET", undefined, timing.wait).catch((e) => e);
    expect(error).toMatchObject({ status: 401, message: INVALID_TOKEN });
    expect(core.counts.refreshes).toBe(1);
    expect(server.requests).toHaveLength(2);
    expect(timing.waits).toEqual([]);
  });

  it("whose refresh fails ends the request with the session-expired message", async () => {
    const core = createTestCore(server, { token: "stale", refreshTo: new Error("Invalid Refresh Token") });
    await expect(request(core, "me/projects")).rejects.toThrow(CLOUD_TEXT.sessionExpired);
    expect(server.requests).toHaveLength(1);
  });

  it.each<[string, FailureEntry[], number, number[], string | null]>([
    ["answering the third attempt leads to a fourth", [503, 503, 401], 4, [500, 1000], null],
    ["counts as an attempt", [401, 503, 503], 3, [1000], injected(503)],
    ["between retries", [503, 401, 503], 3, [500], injected(503)],
    ["after a refresh is not retried", [401, 401], 2, [], injected(401)],
  ])("%s: %j → %i attempts, waits %j", async (_, entries, attempts, waits, failure) => {
    server.failNext("listProjects", entries);
    const core = createTestCore(server);
    const timing = recordingWait();
    const outcome = request(core, "me/projects", "GET", undefined, timing.wait);
    if (failure === null) await expect(outcome).resolves.toMatchObject({ data: [] });
    else await expect(outcome).rejects.toThrow(failure);
    expect(server.requests).toHaveLength(attempts);
    expect(timing.waits).toEqual(waits);
    expect(core.counts.refreshes).toBe(1);
  });
});

describe("idempotency keys", () => {
  const keysOf = (route: Parameters<FakeCloudApi["routeRequests"]>[0]) =>
    server.routeRequests(route).map((sent) => sent.headers["idempotency-key"]);

  it("stay the same on every attempt of one request, across a refresh too", async () => {
    server.failNext("createProject", [503, 503, 401]);
    const timing = recordingWait();
    await request(createTestCore(server), "me/projects", "POST", { title: "Ideas" }, timing.wait);
    const keys = keysOf("createProject");
    expect(keys).toHaveLength(4);
    expect(new Set(keys).size).toBe(1);
    expect(keys[0]).toEqual(expect.any(String));
  });

  it("differ between two requests", async () => {
    const core = createTestCore(server);
    await request(core, "me/projects", "POST", { title: "One" });
    await request(core, "me/projects", "POST", { title: "Two" });
    const [first, second] = keysOf("createProject");
    expect(first).toEqual(expect.any(String));
    expect(second).toEqual(expect.any(String));
    expect(first).not.toBe(second);
  });

  it("let the server answer a create whose answer was lost without creating twice", async () => {
    const core = createTestCore(server);
    const project = await request<{ id: string }>(core, "me/projects", "POST", { title: "Home" });
    server.failNext("createDiagram", ["lost"]);
    const timing = recordingWait();
    const body = { title: "a.mmd", language: "mermaid", sourceCode: "graph TD" };
    const diagram = await request(core, `me/projects/${project.id}/diagrams`, "POST", body, timing.wait);
    expect(server.routeRequests("createDiagram")).toHaveLength(2);
    expect(server.diagrams()).toEqual([expect.objectContaining({ ...body, id: (diagram as { id: string }).id })]);
  });
});
