import { describe, expect, it } from "vitest";
import { defaultSettings } from "../../foundations/settings";
import { defaultWorkspace, type Workspace } from "../../foundations/workspace";
import { handleCloseRequest, type CloseFlowPorts } from "./closeFlow";

function workspaceWithDirty(count: number): Workspace {
  const workspace = defaultWorkspace();
  const first = workspace.documents[0]!;
  const documents = Array.from({ length: Math.max(count, 1) }, (_, i) => ({
    ...first,
    id: `document-${i}`,
    name: `Doc ${i}.mmd`,
    dirty: i < count,
  }));
  return { ...workspace, documents, activeDocumentId: "document-0" };
}

function run(workspace: Workspace, answer: boolean | Error) {
  const log: string[] = [];
  let prevented = false;
  const ports: CloseFlowPorts = {
    latest: () => ({ workspace, settings: defaultSettings() }),
    saveSettingsNow: () => void log.push("settings"),
    saveWorkspaceNow: () => void log.push("workspace"),
    flushStores: async () => {
      await Promise.resolve();
      log.push("on disk");
    },
    confirm: async (message, options) => {
      log.push(`ask ${message} [${options.okLabel}/${options.cancelLabel}]`);
      if (answer instanceof Error) throw answer;
      return answer;
    },
    destroyWindow: async () => void log.push("destroy"),
  };
  const event = { preventDefault: () => void (prevented = true), get defaultPrevented() { return prevented; } };
  return handleCloseRequest(event, ports).then(() => ({ log, prevented }));
}

describe("closing the window", () => {
  it("closes at once when nothing is unsaved, after writing both records", async () => {
    expect(await run(workspaceWithDirty(0), true)).toEqual({ log: ["settings", "workspace", "on disk"], prevented: false });
  });

  it("asks with the count when two documents are unsaved; Keep editing keeps the window", async () => {
    const { log, prevented } = await run(workspaceWithDirty(2), false);
    expect(prevented).toBe(true);
    expect(log).toEqual([
      "settings",
      "workspace",
      "on disk",
      "ask 2 documents have unsaved changes. Close Tessaline anyway? [Close anyway/Keep editing]",
    ]);
  });

  it("names the one unsaved document, and closes when the user confirms", async () => {
    const { log } = await run(workspaceWithDirty(1), true);
    expect(log[3]).toBe("ask “Doc 0.mmd” has unsaved changes. Close Tessaline anyway? [Close anyway/Keep editing]");
    expect(log.at(-1)).toBe("destroy");
  });

  it("closes when the question cannot be shown", async () => {
    const { log, prevented } = await run(workspaceWithDirty(3), new Error("no dialog"));
    expect(prevented).toBe(true);
    expect(log.at(-1)).toBe("destroy");
  });
});
