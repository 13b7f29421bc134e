import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startCloudApi, type FakeCloudApi, type InjectedAnswer } from "../../../tests/fakes/cloudApi.mjs";
import { CLOUD_TEXT, createTestCore } from "../testing/testCore";
import { CloudRequestError } from "./cloudRequestError";
import { request } from "./request";

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

let server: FakeCloudApi;
beforeAll(async () => {
  server = await startCloudApi({ projects: [{ id: "p 1/ä", title: "Plans" }] });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

function onlyRequest() {
  expect(server.requests).toHaveLength(1);
  return server.requests[0]!;
}

async function failureOf(promise: Promise<unknown>): Promise<unknown> {
  try {
    await promise;
  } catch (error) {
    return error;
  }
  throw new Error("the request succeeded");
}

describe("request sends", () => {
  it("a GET with accept and authorization only, and no body", async () => {
    const answer = await request(createTestCore(server), "me/projects?limit=100");
    expect(answer).toMatchObject({ data: [{ id: "p 1/ä", title: "Plans", isUngrouped: false }] });
    const sent = onlyRequest();
    expect(sent).toMatchObject({ method: "GET", path: "/v1/me/projects?limit=100", body: "" });
    expect(sent.headers).toMatchObject({ accept: "application/json", authorization: `Bearer ${server.token}` });
    expect(sent.headers).not.toHaveProperty("content-type");
    expect(sent.headers).not.toHaveProperty("idempotency-key");
  });

  it.each([
    ["POST", "me/projects/p%201%2F%C3%A4/diagrams", { title: "a.mmd", language: "mermaid", sourceCode: "graph TD" }],
    ["POST", "me/projects", { title: "Ideas" }],
  ] as const)("a %s to %s with JSON headers, a fresh key and the body as JSON text", async (method, path, body) => {
    await request(createTestCore(server), path, method, body);
    const sent = onlyRequest();
    expect(sent).toMatchObject({ method, path: `/v1/${path}`, body: JSON.stringify(body) });
    expect(sent.headers).toMatchObject({
      accept: "application/json",
      authorization: `Bearer ${server.token}`,
      "content-type": "application/json",
    });
    expect(sent.headers["idempotency-key"]).toMatch(UUID_V4);
  });

  it("to the API base with one slash, whatever slashes the base ends in", async () => {
    const core = createTestCore(server);
    await request({ ...core, config: { ...core.config, cloudApiBaseUrl: `${server.apiBaseUrl}//` } }, "me/projects");
    expect(onlyRequest().path).toBe("/v1/me/projects");
  });

  it("nothing when signed out, failing with the sign-in message", async () => {
    await expect(request(createTestCore(server, { userId: null }), "me/projects")).rejects.toThrow(
      CLOUD_TEXT.signInRequired,
    );
    expect(server.requests).toHaveLength(0);
  });
});

describe("an answer outside 2xx", () => {
  it.each<[string, InjectedAnswer, string, string | undefined]>([
    ["detail first", { status: 400, body: { title: "T", message: "M", detail: "D", code: "BAD" } }, "D", "BAD"],
    ["message when detail is empty", { status: 409, body: { detail: "", message: "M", title: "T" } }, "M", undefined],
    ["title last", { status: 403, body: { title: "Forbidden", code: "NOPE" } }, "Forbidden", "NOPE"],
    ["texts only", { status: 400, body: { detail: 42, message: ["x"], title: "T" } }, "T", undefined],
    ["no text: the status", { status: 422, body: { code: "VALIDATION" } }, CLOUD_TEXT.requestFailed(422), "VALIDATION"],
    ["body not JSON", { status: 400, body: "<h1>Bad</h1>" }, CLOUD_TEXT.requestFailed(400), undefined],
    ["body a JSON list", { status: 409, body: ["detail"] }, CLOUD_TEXT.requestFailed(409), undefined],
    ["no body", { status: 404 }, CLOUD_TEXT.requestFailed(404), undefined],
  ])("fails at once with the message (%s) and carries code and status", async (_, answer, message, code) => {
    server.failNext("createProject", [answer]);
    const error = await failureOf(request(createTestCore(server), "me/projects", "POST", { title: "X" }));
    expect(error).toBeInstanceOf(CloudRequestError);
    expect(error).toMatchObject({ message, code, status: answer.status });
    expect(server.requests).toHaveLength(1);
  });
});

describe("a 2xx answer", () => {
  it("that is not JSON fails with the JSON reader's message and is not tried again", async () => {
    server.failNext("listProjects", [{ status: 200, body: "<html>proxy</html>" }]);
    const readerMessage = (() => {
      try {
        JSON.parse("<html>proxy</html>");
        return "";
      } catch (error) {
        return (error as Error).message;
      }
    })();
    await expect(request(createTestCore(server), "me/projects")).rejects.toThrow(readerMessage);
    expect(server.requests).toHaveLength(1);
  });
});
