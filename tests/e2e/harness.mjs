// Starts the real program under WebKitWebDriver and drives it through the W3C WebDriver HTTP API.
// Every launch gets its own home (XDG directories), so tests never share state.
import { spawn, execFile } from "node:child_process";
import { mkdtemp, mkdir, readFile, rm } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { fileURLToPath } from "node:url";
import { startPrivateBus } from "./privateBus.mjs";

const execFileAsync = promisify(execFile);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const executable = path.join(root, "build/tessaline");
export const testTools = path.join(root, "build/test-tools");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.unref();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A private home with the XDG directories the program and the toolkit write into.
export async function makeHome() {
  const home = await mkdtemp(path.join(tmpdir(), "tessaline-e2e-"));
  const dirs = {
    HOME: home,
    XDG_DATA_HOME: path.join(home, ".local/share"),
    XDG_CONFIG_HOME: path.join(home, ".config"),
    XDG_CACHE_HOME: path.join(home, ".cache"),
    XDG_STATE_HOME: path.join(home, ".local/state"),
    XDG_RUNTIME_DIR: path.join(home, "runtime"),
  };
  for (const dir of Object.values(dirs)) await mkdir(dir, { recursive: true, mode: 0o700 });
  return { home, env: dirs, remove: () => rm(home, { recursive: true, force: true }) };
}

// The file of a store under the home's data folder.
export function storeFile(home, name) {
  return path.join(home.env.XDG_DATA_HOME, "tessaline", `${name}.json`);
}

export async function storedRecordIn(home, name) {
  try {
    return JSON.parse(await readFile(storeFile(home, name), "utf8"));
  } catch (error) {
    if (error.code === "ENOENT") return null;
    throw error;
  }
}

export function programEnv(homeEnv, extra = {}) {
  const env = { ...process.env, ...homeEnv, TESSALINE_AUTOMATION: "1", ...extra };
  for (const [key, value] of Object.entries(env)) if (value === undefined) delete env[key];
  return env;
}

// Runs the executable directly (not through WebDriver) until it exits; for start-up failures.
export function runDirect(env, args = [], timeoutMs = 20000) {
  return new Promise((resolve, reject) => {
    const child = spawn(executable, args, { env, stdio: ["ignore", "pipe", "pipe"] });
    let stdout = "";
    let stderr = "";
    child.stdout.on("data", (d) => (stdout += d));
    child.stderr.on("data", (d) => (stderr += d));
    const timer = setTimeout(() => {
      child.kill("SIGKILL");
      reject(new Error(`tessaline did not exit within ${timeoutMs} ms; stderr: ${stderr}`));
    }, timeoutMs);
    child.on("exit", (code, signal) => {
      clearTimeout(timer);
      resolve({ code, signal, stdout, stderr });
    });
  });
}

class WebDriverError extends Error {}

// One running program under automation.
export class App {
  constructor({ base, sessionId, driver, home, runId, output }) {
    Object.assign(this, { base, sessionId, driver, home, runId, output });
  }

  async request(method, route, body, timeoutMs = 30000) {
    const response = await fetch(`${this.base}/session/${this.sessionId}${route}`, {
      method,
      headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    });
    const json = await response.json();
    if (!response.ok) throw new WebDriverError(`${method} ${route}: ${JSON.stringify(json.value)}`);
    return json.value;
  }

  execute(script, ...args) {
    return this.request("POST", "/execute/sync", { script, args });
  }

  // Runs `body` as an async function in the page; its result (or thrown message) comes back.
  evaluate(body, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      (async (...args) => { ${body} })(...Array.from(arguments).slice(0, -1))
        .then((value) => done({ value: value === undefined ? null : value }),
              (error) => done({ error: String(error && error.message !== undefined ? error.message : error) }));`;
    return this.request("POST", "/execute/async", { script, args }, 60000);
  }

  // Sends one raw command over the bridge: {value} or {error}.
  bridge(command, args) {
    return this.evaluate(
      "return await window.webkit.messageHandlers.tessaline.postMessage({command: args[0], args: args[1]});",
      command,
      args,
    );
  }

  async waitFor(script, { timeoutMs = 15000, intervalMs = 100 } = {}) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.execute(script);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for: ${script}`);
      await sleep(intervalMs);
    }
  }

  windowRect() {
    return this.request("GET", "/window/rect");
  }

  setWindowRect(rect) {
    return this.request("POST", "/window/rect", rect);
  }

  stderr() {
    return this.output.stderr;
  }

  // A store's record as the program keeps it on disk ("workspace" or "settings"): the parsed file, or null
  // when there is none.
  async storedRecord(name) {
    return storedRecordIn(this.home, name);
  }

  // The program's process id (found by the marker argument each launch carries).
  async pid() {
    const { stdout } = await execFileAsync("pgrep", ["-f", "--", `--e2e-run=${this.runId}`]).catch(() => ({ stdout: "" }));
    const pids = stdout.split("\n").filter(Boolean).map(Number);
    return pids[0] ?? null;
  }

  async waitForExit(timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      if ((await this.pid()) === null) return true;
      await sleep(100);
    }
    return false;
  }

  // The X window of the main window.
  async xWindow() {
    const pid = await this.pid();
    const { stdout } = await execFileAsync(
      "xdotool",
      ["search", "--sync", "--onlyvisible", "--all", "--pid", String(pid), "--name", "^Tessaline$"],
      { timeout: 10000 },
    );
    return stdout.split("\n").filter(Boolean)[0];
  }

  async close() {
    try {
      await this.request("DELETE", "", undefined, 5000);
    } catch {
      // the program may already be gone
    }
    const pid = await this.pid();
    if (pid !== null) process.kill(pid, "SIGKILL");
    this.driver.kill("SIGKILL");
    this.bus?.stop();
    if (!this.keepHome) await this.home.remove();
  }
}

let launches = 0;

// Starts the program through WebKitWebDriver and waits until the page has mounted. Unless the test brings
// its own session bus (in `env`), the program gets a private one without service activation, with its own
// unlocked gnome-keyring as the Secret Service (as on a desktop), so that nothing it asks for starts a
// daemon of the machine's user.
// A fresh home starts with the AI onboarding screen; unless `onboarding` is "show", it is passed with
// "Set up later", so that tests start at the main window.
export async function launch({ env = {}, args = [], waitForPage = true, home: givenHome, onboarding = "skip" } = {}) {
  const home = givenHome ?? (await makeHome());
  const bus = env.DBUS_SESSION_BUS_ADDRESS ? undefined : await startPrivateBus(home, { keyring: true });
  if (bus) env = { ...env, ...bus.env };
  const port = await freePort();
  const runId = `${process.pid}-${++launches}-${Date.now().toString(36)}`;
  const output = { stdout: "", stderr: "" };
  const driver = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"], {
    env: programEnv(home.env, env),
    stdio: ["ignore", "pipe", "pipe"],
  });
  driver.stdout.on("data", (d) => (output.stdout += d));
  driver.stderr.on("data", (d) => (output.stderr += d));
  const base = `http://127.0.0.1:${port}`;

  const deadline = Date.now() + 10000;
  for (;;) {
    const ready = await fetch(`${base}/status`).then((r) => r.ok, () => false);
    if (ready) break;
    if (Date.now() > deadline) throw new Error("WebKitWebDriver did not start");
    await sleep(50);
  }

  const started = Date.now();
  const response = await fetch(`${base}/session`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({
      capabilities: {
        alwaysMatch: {
          "webkitgtk:browserOptions": { binary: executable, args: [...args, `--e2e-run=${runId}`] },
        },
      },
    }),
    signal: AbortSignal.timeout(30000),
  }).catch((error) => {
    driver.kill("SIGKILL");
    bus?.stop();
    throw new Error(`no WebDriver session (${error.message}); program output: ${output.stderr}`);
  });
  const session = await response.json();
  if (!response.ok) {
    driver.kill("SIGKILL");
    bus?.stop();
    throw new Error(`no WebDriver session: ${JSON.stringify(session.value)}`);
  }
  const app = new App({ base, sessionId: session.value.sessionId, driver, home, runId, output });
  app.keepHome = givenHome !== undefined;
  app.bus = bus;
  app.sessionMs = Date.now() - started;
  if (waitForPage) {
    await app.waitFor(
      "return (!!document.querySelector('[data-ready]') || !!document.querySelector('.onboarding')) && !!window.tessalineTest",
    );
    app.readyMs = Date.now() - started;
    if (onboarding === "skip" && (await app.execute("return !!document.querySelector('.onboarding')"))) {
      await app.execute("document.querySelector('.onboarding-skip').click()");
      await app.waitFor("return !!document.querySelector('[data-ready]')");
    }
  }
  return app;
}
