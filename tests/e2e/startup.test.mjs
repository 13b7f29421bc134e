// Start-up: the desktop registration of the URL scheme, storage under the user's data directory, and the
// three messages the shell writes to standard error when something goes wrong.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFile, writeFile, stat } from "node:fs/promises";
import path from "node:path";
import { launch, makeHome, programEnv, runDirect } from "./harness.mjs";

const SCHEME_FAILURE = "Could not register the tessaline:// URL scheme: ";

function ownLines(stderr) {
  return stderr.split("\n").filter((line) =>
    [SCHEME_FAILURE, "Failed to setup app: ", "error while running Tessaline Desktop"].some((p) => line.startsWith(p)),
  );
}

test("a normal start registers the tessaline scheme for the user and writes nothing of its own to stderr", async () => {
  const app = await launch();
  try {
    const { XDG_DATA_HOME, XDG_CONFIG_HOME } = app.home.env;
    const entry = await readFile(path.join(XDG_DATA_HOME, "applications/tessaline-url-handler.desktop"), "utf8");
    assert.match(entry, /^Type=Application$/m);
    assert.match(entry, /^Exec=".*\/build\/tessaline" %u$/m);
    assert.match(entry, /^MimeType=x-scheme-handler\/tessaline;$/m);
    assert.match(entry, /^NoDisplay=true$/m);
    assert.match(entry, /^Terminal=false$/m);
    const mimeapps = await readFile(path.join(XDG_CONFIG_HOME, "mimeapps.list"), "utf8");
    assert.match(mimeapps, /x-scheme-handler\/tessaline=tessaline-url-handler\.desktop/);
    assert.deepEqual(ownLines(app.stderr()), []);
  } finally {
    await app.close();
  }
});

test("when the scheme cannot be registered the program still starts and says so exactly once", async () => {
  const home = await makeHome();
  // A data directory below a plain file cannot be created, whoever runs the test.
  const blocker = path.join(home.home, "not-a-directory");
  await writeFile(blocker, "");
  const app = await launch({ env: { XDG_DATA_HOME: path.join(blocker, "share") }, home });
  try {
    assert.equal(await app.execute("return document.title"), "Tessaline Desktop");
    const lines = ownLines(app.stderr());
    assert.equal(lines.length, 1, app.stderr());
    assert.ok(lines[0].startsWith(SCHEME_FAILURE) && lines[0].length > SCHEME_FAILURE.length, lines[0]);
  } finally {
    await app.close();
    await home.remove();
  }
});

test("without a display the program ends with its own message and a failure status", async () => {
  const home = await makeHome();
  try {
    const result = await runDirect(programEnv(home.env, { DISPLAY: undefined, WAYLAND_DISPLAY: undefined }));
    assert.notEqual(result.code, 0);
    assert.match(result.stderr, /^error while running Tessaline Desktop: cannot open display/m);
  } finally {
    await home.remove();
  }
});

test("a menu that cannot be set up ends start-up with the set-up message", async () => {
  const home = await makeHome();
  try {
    const result = await runDirect(programEnv(home.env, { TESSALINE_TEST_MENU_FAILURE: "1" }));
    assert.notEqual(result.code, 0);
    const lines = ownLines(result.stderr);
    assert.equal(lines.length, 1, result.stderr);
    assert.match(lines[0], /^Failed to setup app: .+/);
  } finally {
    await home.remove();
  }
});

test("page storage lives under the user's data directory and survives a restart", async () => {
  const home = await makeHome();
  try {
    const first = await launch({ home });
    await first.execute("localStorage.setItem('tessaline.e2e.probe', 'kept')");
    await first.close();
    const stored = await stat(path.join(home.env.XDG_DATA_HOME, "tessaline"));
    assert.ok(stored.isDirectory());

    const second = await launch({ home });
    try {
      assert.equal(await second.execute("return localStorage.getItem('tessaline.e2e.probe')"), "kept");
    } finally {
      await second.close();
    }
  } finally {
    await home.remove();
  }
});
