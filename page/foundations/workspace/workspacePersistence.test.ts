import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MemoryStorage } from "../settings/testDoubles";
import { loadWorkspace } from "./loadWorkspace";
import { defaultWorkspace, type Workspace } from "./workspace";
import { configureWorkspacePersistence, saveWorkspaceNow, saveWorkspaceSoon } from "./workspacePersistence";

const KEY = "tessaline.desktop.workspace.v1";

let storage: MemoryStorage;

function typed(base: Workspace, source: string): Workspace {
  return { ...base, documents: base.documents.map((document) => ({ ...document, source, dirty: true })) };
}

function writtenSources(): unknown[] {
  return storage.writes.map((write) => (JSON.parse(write.value) as Workspace).documents[0]?.source);
}

beforeEach(() => {
  vi.useFakeTimers();
  storage = new MemoryStorage();
  configureWorkspacePersistence({ storage });
});

afterEach(() => {
  configureWorkspacePersistence({ storage: null });
  vi.useRealTimers();
});

describe("saveWorkspaceSoon", () => {
  it("writes a burst once, with its last record, 400 ms after the burst began", () => {
    const base = defaultWorkspace();
    for (const source of ["a", "ab", "abc"]) {
      saveWorkspaceSoon(typed(base, source));
      vi.advanceTimersByTime(100);
    }
    vi.advanceTimersByTime(99);
    expect(storage.writes).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(writtenSources()).toEqual(["abc"]);
    expect(storage.writes[0]?.key).toBe(KEY);
    vi.advanceTimersByTime(2000);
    expect(storage.writes).toHaveLength(1);
  });

  it("keeps the file no more than 400 ms behind while typing goes on", () => {
    const base = defaultWorkspace();
    let source = "";
    const typedAt = new Map<string, number>();
    let now = 0;
    for (; now < 2000; now += 80) {
      source += "x";
      typedAt.set(source, now);
      saveWorkspaceSoon(typed(base, source));
      vi.advanceTimersByTime(80);
      // Every record given 400 ms ago or earlier is in the file (or a newer one is).
      const newest = writtenSources().at(-1) as string | undefined;
      const lagging = [...typedAt].filter(([, at]) => at <= now + 80 - 400).map(([text]) => text);
      if (lagging.length > 0) expect((newest ?? "").length).toBeGreaterThanOrEqual(lagging.at(-1)!.length);
    }
    vi.advanceTimersByTime(400);
    expect(writtenSources().at(-1)).toBe(source);
    expect(storage.writes.length).toBeLessThanOrEqual(Math.ceil(2000 / 400) + 1);
  });
});

describe("saveWorkspaceNow", () => {
  it("writes at once and cancels the pending debounced write", () => {
    const base = defaultWorkspace();
    saveWorkspaceSoon(typed(base, "pending"));
    saveWorkspaceNow(typed(base, "closing"));
    vi.advanceTimersByTime(1000);
    expect(writtenSources()).toEqual(["closing"]);
  });

  it("ignores storage that refuses the write, and the next write tries again", () => {
    const base = defaultWorkspace();
    storage.failWrites = true;
    expect(() => saveWorkspaceNow(typed(base, "lost"))).not.toThrow();
    saveWorkspaceSoon(typed(base, "also lost"));
    expect(() => vi.advanceTimersByTime(400)).not.toThrow();
    storage.failWrites = false;
    saveWorkspaceNow(typed(base, "kept"));
    expect(loadWorkspace(storage).documents[0]?.source).toBe("kept");
  });

  it("writes a record that loads back the same, file paths included", () => {
    const base = defaultWorkspace();
    const record: Workspace = {
      ...base,
      documents: [...base.documents.map((document) => ({ ...document, path: "/home/me/Untitled.mmd" }))],
    };
    saveWorkspaceNow(record);
    expect(loadWorkspace(storage)).toEqual(record);
  });
});
