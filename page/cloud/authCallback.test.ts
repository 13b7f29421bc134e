import { describe, expect, it } from "vitest";
import { readAuthCallback } from "./authCallback";

describe("readAuthCallback", () => {
  it.each([
    "https://example.com/auth/callback?code=c1",
    "tessaline://open?file=a.mmd",
    "tessaline://authx/callback?code=c1",
    "tessaline://auth?code=c1",
    "TESSALINE://auth/callback?code=c1",
    "",
  ])("ignores %j, which is no sign-in callback", (url) => {
    expect(readAuthCallback(url)).toBeNull();
  });

  it.each([
    ["tessaline://auth/callback?code=c1", { key: "c1", code: "c1", accessToken: null, refreshToken: null, error: null }],
    ["tessaline://auth/other/path?code=c1&state=x", { key: "c1", code: "c1" }],
    // The code counts in the query only, the tokens in the fragment only.
    ["tessaline://auth/callback#code=c1", { key: "tessaline://auth/callback#code=c1", code: null }],
    [
      "tessaline://auth/callback?access_token=a&refresh_token=r",
      { key: "tessaline://auth/callback?access_token=a&refresh_token=r", accessToken: null, refreshToken: null },
    ],
    [
      "tessaline://auth/callback#access_token=a.b.c&refresh_token=r1&expires_in=3600&token_type=bearer",
      { key: "r1", code: null, accessToken: "a.b.c", refreshToken: "r1" },
    ],
    ["tessaline://auth/callback?code=c1#access_token=a&refresh_token=r1", { key: "c1", code: "c1", refreshToken: "r1" }],
    ["tessaline://auth/callback#access_token=a", { key: "tessaline://auth/callback#access_token=a", accessToken: "a" }],
    ["tessaline://auth/callback?code=", { key: "tessaline://auth/callback?code=", code: null }],
  ])("reads %j", (url, expected) => {
    expect(readAuthCallback(url)).toMatchObject(expected);
  });

  it.each([
    ["?error=access_denied&error_description=User+denied+access", "User denied access"],
    ["#error=access_denied&error_code=otp_expired&error_description=Email+link+is+invalid", "Email link is invalid"],
    // A "+" that arrives encoded is a blank all the same.
    ["#error_description=Unable%2Bto+exchange%20code", "Unable to exchange code"],
    ["?error=access_denied", "access_denied"],
    ["?error=server_error#error_description=from+fragment", "from fragment"],
    ["?error_description=from+query#error_description=from+fragment", "from query"],
    ["?error_description=&error=fallback", "fallback"],
    ["?code=c1&error=temporarily_unavailable", "temporarily_unavailable"],
  ])("reads the reported failure of %j as %j", (suffix, error) => {
    expect(readAuthCallback(`tessaline://auth/callback${suffix}`)?.error).toBe(error);
  });
});
