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
  it("writes nothing while typing goes on, then the last record 400 ms after the last keystroke", () => {
    const base = defaultWorkspace();
    let source = "";
    for (let elapsed = 0; elapsed < 2000; elapsed += 80) {
      source += "x";
      saveWorkspaceSoon(typed(base, source));
      vi.advanceTimersByTime(80);
    }
    expect(storage.writes).toEqual([]);
    vi.advanceTimersByTime(319);
    expect(storage.writes).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(writtenSources()).toEqual([source]);
    expect(storage.writes[0]?.key).toBe(KEY);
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
