import { beforeEach, describe, expect, it } from "vitest";
import { installFakeShell, type FakeShell } from "../testing/fakeShell";
import { BUILD_CLOUD_CONFIG, loadCloudConfig } from "./cloudConfig";

let shell: FakeShell;
beforeEach(() => {
  shell = installFakeShell();
});

describe("loadCloudConfig", () => {
  it("is the build's configuration outside automation, without asking the shell", async () => {
    shell.answer("automation_cloud_config", { cloudApiBaseUrl: "http://127.0.0.1:1/v1" });
    await expect(loadCloudConfig(false)).resolves.toEqual(BUILD_CLOUD_CONFIG);
    expect(shell.commands()).toEqual([]);
  });

  it("takes a test run's addresses, keeping the build's for the rest and the callback always", async () => {
    shell.answer("automation_cloud_config", { authBackendUrl: "http://127.0.0.1:5/", authCallbackUrl: "x://y", extra: 1 });
    await expect(loadCloudConfig(true)).resolves.toEqual({ ...BUILD_CLOUD_CONFIG, authBackendUrl: "http://127.0.0.1:5/" });
  });

  it("falls back to the build's configuration when the shell refuses", async () => {
    shell.answer("automation_cloud_config", () => {
      throw new Error("not permitted");
    });
    await expect(loadCloudConfig(true)).resolves.toEqual(BUILD_CLOUD_CONFIG);
  });

  it("carries a publishable key of the backend's form", () => {
    expect(BUILD_CLOUD_CONFIG.authBackendPublishableKey).toMatch(/^sb_publishable_[A-Za-z0-9_]{31}$/);
  });
});
