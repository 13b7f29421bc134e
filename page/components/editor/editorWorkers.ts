/** The label under which Monaco asks for its text-services worker. */
export const EDITOR_WORKER_LABEL = "editorWorkerService";

/**
 * Answers Monaco's request for a worker. Only the editor's own text-services worker exists in the page's
 * assets; for any other label (the data, markup and programming language services) the request fails,
 * rather than returning nothing, which would make Monaco look for a worker script by URL.
 */
export function workerForLabel(label: string, createEditorWorker: () => Worker): Promise<Worker> {
  if (label === EDITOR_WORKER_LABEL) return new Promise((resolve) => resolve(createEditorWorker()));
  return Promise.reject(new Error(`No "${label}" worker is bundled with the page.`));
}
