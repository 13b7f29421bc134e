import { describe, expect, it } from "vitest";
import { CONNECTION_LOST_TEXT, statusFailureMessage, transportFailure } from "./failures";
import { requestAddress, requestHeaders } from "./request";

describe("requestAddress", () => {
  it.each([
    ["http://localhost:11434", "/api/chat", "http://localhost:11434/api/chat"],
    ["http://localhost:11434/", "/api/tags", "http://localhost:11434/api/tags"],
    ["http://localhost:8000/v1///", "/models", "http://localhost:8000/v1/models"],
    ["  http://localhost:8000/v1/ \t", "/chat/completions", "http://localhost:8000/v1/chat/completions"],
    ["localhost:11434", "/api/chat", "localhost:11434/api/chat"],
    ["http://host/a//b/", "/models", "http://host/a//b/models"],
    ["https://example.com/v1?x=1", "/models", "https://example.com/v1?x=1/models"],
  ])("%j + %j is %j", (endpoint, path, address) => {
    expect(requestAddress(endpoint, path)).toBe(address);
  });
});

describe("requestHeaders", () => {
  const json = { "Content-Type": "application/json" };
  it.each([
    ["", json],
    ["   \t\n", json],
    ["sk-123", { ...json, Authorization: "Bearer sk-123" }],
    ["  sk 123 \n", { ...json, Authorization: "Bearer sk 123" }],
  ])("for the key %j are %j and nothing else", (key, headers) => {
    expect(requestHeaders(key)).toStrictEqual(headers);
  });
});

describe("statusFailureMessage", () => {
  it.each([
    [404, "Not Found", "", "404 Not Found"],
    [500, "Internal Server Error", '{"error":"boom"}', '{"error":"boom"}'],
    [502, "", "", "502"],
    [503, "Service Unavailable", " \r\n", "503 Service Unavailable"],
    [400, "Bad Request", "  model is required\n", "  model is required\n"],
  ])("of a %i %j answer with the body %j is %j", (status, statusText, body, message) => {
    expect(statusFailureMessage(new Response(null, { status, statusText }), body)).toBe(message);
  });
});

describe("transportFailure", () => {
  it("passes an error with a message on as it is", () => {
    const error = new TypeError("Load failed");
    expect(transportFailure(error, CONNECTION_LOST_TEXT)).toBe(error);
  });

  it.each([
    ["an error without a message", new TypeError(""), CONNECTION_LOST_TEXT],
    ["an error with only blanks", new Error("  "), CONNECTION_LOST_TEXT],
    ["nothing at all", undefined, CONNECTION_LOST_TEXT],
    ["an object without a message", { code: 7 }, CONNECTION_LOST_TEXT],
    ["a text", "socket hang up", "socket hang up"],
    ["an object with a message", { message: "aborted" }, "aborted"],
  ])("turns %s into an Error with a message", (_case, thrown, message) => {
    const failure = transportFailure(thrown, CONNECTION_LOST_TEXT);
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).toBe(message);
  });
});
