// Generated from bridge/commands.json by scripts/bridge-codegen.mjs: edit the declaration, not this file.

/** A file type offered by the open and save dialogs. */
export interface BridgeFileFilter {
  readonly name: string;
  readonly extensions: readonly string[];
}

/** Every command the shell answers: its arguments and what it resolves with. */
export interface BridgeCommands {
  /** the file's text; refuses what is not a regular file and files over 524,288 bytes; read on a worker thread */
  read_text_file: { args: { path: string; }; result: string };
  /** null once the text is on disk (written whole: temporary file, fsync, rename) */
  write_text_file: { args: { path: string; content: string; }; result: null };
  /** null once the bytes (integers 0–255) are on disk */
  write_binary_file: { args: { path: string; bytes: readonly number[]; }; result: null };
  /** null; renames a file, also into another folder of the same file system */
  rename_file: { args: { from: string; to: string; }; result: null };
  /** the file's size and modification time ("<seconds>.<nanoseconds>"), or null when nothing is there; read on a worker thread */
  file_stamp: { args: { path: string; }; result: { size: number; modified: string } | null };
  /** null; from now on a "file-changed" event {path} follows each change of that file on disk (one file at a time; no path: none) */
  file_watch: { args: { path?: string; }; result: null };
  /** null; the native menu in that interface language */
  set_menu_language: { args: { language: string; }; result: null };
  /** "linux / x86_64" */
  platform_summary: { args: {}; result: string };
  /** the program's name, version and application id */
  app_info: { args: {}; result: { name: string; version: string; identifier: string } };
  /** the chosen path, a list of paths, or null when cancelled */
  dialog_open: { args: { filters?: readonly BridgeFileFilter[]; multiple?: boolean; directory?: boolean; title?: string; }; result: string | string[] | null };
  /** the chosen path, or null when cancelled */
  dialog_save: { args: { defaultPath?: string; filters?: readonly BridgeFileFilter[]; title?: string; }; result: string | null };
  /** the label of the button pressed (kind "info", "warning" or "error"; a third button when otherLabel is given), or null; Cancel is the default */
  dialog_message: { args: { message: string; title?: string; kind?: string; okLabel: string; cancelLabel: string; otherLabel?: string; }; result: string | null };
  /** null; opens http, https and mailto addresses (no control characters, no mailto attach/attachment) */
  open_url: { args: { url: string; }; result: null };
  /** null; closes the window without another close request */
  window_destroy: { args: {}; result: null };
  /** null; the shell counts the page's listeners per event */
  event_listen: { args: { event: string; }; result: null };
  /** null; one listener of the event fewer */
  event_unlisten: { args: { event: string; }; result: null };
  /** the tessaline:// URLs the program was started with, or null */
  deep_link_current: { args: {}; result: string[] | null };
  /** {result, started} (a render result) or {failure: {name, message, diagnostics}, started}, drawn by the render host; request is {id, language, source, options, raster?} */
  render_diagram: { args: { request: object; }; result: unknown };
  /** null; the render host gives the request up (a waiting render never starts) */
  render_cancel: { args: { id: string; }; result: null };
  /** {initializedInMs?} once the render host has loaded that engine */
  render_warm_up: { args: { language: string; }; result: unknown };
  /** the text of $XDG_DATA_HOME/tessaline/<name>.json (name "workspace" or "settings"), or null when there is none */
  store_read: { args: { name: string; }; result: string | null };
  /** null once the text is on disk (written whole: temporary file, fsync, rename, folder fsync) */
  store_write: { args: { name: string; text: string; }; result: null };
  /** the page began; paused when the start before did not show its first picture within 20 s (frozen, crashed or killed) */
  start_begin: { args: {}; result: { paused: boolean } };
  /** null; the page showed its first picture (or first error); only the first call of a start counts */
  start_settled: { args: {}; result: null };
  /** the program's secret of that name from the Secret Service, or null */
  secret_read: { args: { name: string; }; result: string | null };
  /** null once the Secret Service holds the value */
  secret_write: { args: { name: string; value: string; }; result: null };
  /** null; the secret is gone from the Secret Service */
  secret_delete: { args: { name: string; }; result: null };
  /** null; the host page is ready for calls */
  render_host_ready: { args: {}; result: null };
  /** null once the warm PlantUML worker answers */
  plantuml_start: { args: {}; result: null };
  /** the worker's answer for one diagram: its SVG, or its error with the line */
  plantuml_render: { args: { lines: readonly string[]; dark?: boolean; }; result: unknown };
  /** null; the worker is stopped */
  plantuml_stop: { args: {}; result: null };
  /** null; queues answers for the next native dialogs (each exactly what the dialog command would resolve with) */
  automation_dialog_answers: { args: { answers: readonly unknown[]; }; result: null };
  /** a list of {title, items}, one per submenu (items top to bottom, "-" between sections) */
  automation_menu_labels: { args: {}; result: unknown };
  /** {authBackendUrl?, authBackendPublishableKey?, cloudApiBaseUrl?} from the TESSALINE_TEST_* variables */
  automation_cloud_config: { args: {}; result: unknown };
  /** null; ends the render host's web process as a crash would */
  automation_render_host_crash: { args: {}; result: null };
}

export type CommandName = keyof BridgeCommands;

/**
 * How long the page waits for a command that has a limit of its own: none for commands that wait for the
 * user (dialogs, the keyring's unlock prompt); minutes for drawing. Others have the default.
 */
export const COMMAND_TIME_LIMITS_MS: Readonly<Partial<Record<CommandName, number | null>>> = {
  dialog_open: null,
  dialog_save: null,
  dialog_message: null,
  render_diagram: 180000,
  render_warm_up: 180000,
  secret_read: null,
  secret_write: null,
  secret_delete: null,
  plantuml_start: 180000,
  plantuml_render: 180000,
};
