import { describe, expect, it, vi } from "vitest";
import { EDITOR_WORKER_LABEL, workerForLabel } from "./editorWorkers";

describe("workerForLabel", () => {
  it("creates the editor worker for the text services", async () => {
    const worker = {} as Worker;
    await expect(workerForLabel(EDITOR_WORKER_LABEL, () => worker)).resolves.toBe(worker);
  });

  it.each(["typescript", "javascript", "json", "css", "html", ""])(
    "refuses %j without creating a worker",
    async (label) => {
      const create = vi.fn(() => ({}) as Worker);
      await expect(workerForLabel(label, create)).rejects.toThrow(`"${label}"`);
      expect(create).not.toHaveBeenCalled();
    },
  );

  it("turns a failure to start the worker into a rejection", async () => {
    const failure = new Error("refused by policy");
    let request: Promise<Worker> | undefined;
    expect(() => {
      request = workerForLabel(EDITOR_WORKER_LABEL, () => {
        throw failure;
      });
    }).not.toThrow();
    await expect(request).rejects.toBe(failure);
  });
});
